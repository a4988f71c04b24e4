#pragma once
// The web upload run ("Web Kayıtları Güncelleniyor"): started by "BASLA" in its hidden start
// field, it stages the records that wait for upload, sends one per tick with counters, progress
// and log, marks each accepted record as sent and closes itself at the end.
//
// Each request runs on a worker thread; the sending timer picks its answer up on a later tick,
// so the window keeps responding while a server is slow.

#include <future>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "web_upload/WebRequest.h"

namespace kavorin::web_upload {

class frmwebkaydet : public forms::Form {
  public:
    explicit frmwebkaydet(forms::App& app);

    bool Form_Unload() override;
    void txtbasla_Change();
    void Timer1_Timer();  // staging
    void Timer2_Timer();  // sending
    void Timer3_Timer();  // closing
    // A run is under way: started and not yet closed.
    bool Running() const { return txtbasla.Text() == "BASLA"; }

    forms::Image Image1{*this, "Image1"};
    forms::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text2{*this, "Text2"};
    // Never shown.
    forms::Frame Frame1{*this, "Frame1"};
    forms::TextBox txtbasla{*this, "txtbasla"};
    forms::TextBox Text1{*this, "Text1"};
    forms::TextBox txtwebsonuc{*this, "txtwebsonuc"};
    forms::Timer Timer1{*this, "Timer1", 100, false};
    forms::Timer Timer2{*this, "Timer2", 1100, false};
    forms::Timer Timer3{*this, "Timer3", 1000, false};

  private:
    void Handle(std::size_t k, const std::string& answer);
    void AddToLog(const std::string& entry);

    std::vector<WebRecordValues> staged_;
    std::future<std::string> pending_;
};

}  // namespace kavorin::web_upload
