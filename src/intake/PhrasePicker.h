#pragma once
// The phrase pickers: a search list over one phrase list of tblgeneltan whose double-clicked
// phrases are appended, one blank apart, to the text box of the screen that opened it
// (PhraseHandOver). The picker stays open for more phrases until it is closed or the box is full.
//
//   frm_sikayet_ekle   complaints (list "17")   -> Form1.Text8
//   frm_aksesuar_ekle  accessories (list "18")  -> Form1.Text20
//   frm_hasar_ekle     physical damage ("19")   -> Form1.Text25
//   frm_yapislem_ekle  work done (list "10")    -> Form7.Text10

#include <string>
#include <string_view>

#include "intake/PickHandOvers.h"
#include "intake/SearchListDialog.h"

namespace kavorin::intake {

class PhrasePicker : public SearchListDialog, public program::TakesHandOver<PhraseHandOver> {
  public:
    struct Member {
        ListLook look;
        std::string_view listCode;
        bool wide = true;  // wide or narrow layout
    };

    PhrasePicker(forms::App& app, std::string name, const Member& member);

    void TakeHandOver(const PhraseHandOver& handOver) override { handOver_ = handOver; }
    void Grid1_DblClick() override;

    forms::Frame Frame2{*this, "Frame2"};
    forms::Image Image1{*this, "Image1"};

  protected:
    std::string LoadQuery() const override;
    std::string FullListQuery() const override;
    db::NameSearch SearchQuery(std::string_view search) const override;
    void EnableOpener() override;

  private:
    std::string ListFilter() const;
    Member member_;
    PhraseHandOver handOver_;
};

class frm_sikayet_ekle : public PhrasePicker {
  public:
    explicit frm_sikayet_ekle(forms::App& app);
};

class frm_aksesuar_ekle : public PhrasePicker {
  public:
    explicit frm_aksesuar_ekle(forms::App& app);
};

class frm_hasar_ekle : public PhrasePicker {
  public:
    explicit frm_hasar_ekle(forms::App& app);
};

class frm_yapislem_ekle : public PhrasePicker {
  public:
    explicit frm_yapislem_ekle(forms::App& app);
};

}  // namespace kavorin::intake
