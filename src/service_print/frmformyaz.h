#pragma once
// The print dialog ("Servis Formu ve Barkod Etiketi Yazdır"): after every intake and on the record
// screen's "FORM YAZDIR" it copies the record from the screen that opened it and prints the
// service form (A5 or A4, as the settings say), the device label and the letterhead forms, each
// on the printer chosen in its list. Closing it hands the printer choices back to the program.

#include <string>

#include "platform/forms/Forms.h"
#include "service_print/LetterheadPrint.h"
#include "service_print/PrintHandOver.h"
#include "service_print/PrintOutcome.h"
#include "service_print/RecordCopy.h"
#include "service_print/ServiceForm.h"

namespace kavorin::service_print {

class frmformyaz : public forms::Form, public program::TakesHandOver<PrintHandOver> {
  public:
    explicit frmformyaz(forms::App& app);

    void Form_Load() override;
    void Form_Activate() override;
    void TakeHandOver(const PrintHandOver& handOver) override;
    bool Form_Unload() override;

    // The copy step, 100 ms after opening: the record as the opener shows it then.
    void Timer1_Timer();

    void Command1_Click();  // "BARKOD ETİKETİ YAZDIR"
    void Command2_Click();  // "SERVİS FORMU YAZDIR": A5 or A4 by setting 19
    void Command4_Click();  // "EKRANI KAPAT"
    void Command5_Click();  // the A5 service form
    void Command6_Click();  // the A4 service form with the service contract
    void Command7_Click() { PrintLetterhead(LetterheadBrand::Selvara); }
    void Command9_Click() { PrintLetterhead(LetterheadBrand::Norvel); }
    void Command8_Click() { PrintLetterhead(LetterheadBrand::Tovesk); }

    // What the prints read: the record copy, the letterhead lines and titles, the caller code
    // and the copies of the service form.
    const RecordCopy& Record() const { return record_; }
    const FormHeader& Header() const { return header_; }
    const std::string& CallerCode() const { return txtsec_; }
    const std::string& Copies() const { return txtkopya_; }

    forms::Frame Frame25{*this, "Frame25"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::ComboBox Combo1{*this, "Combo1"};  // label printer
    forms::Frame Frame3{*this, "Frame3"};
    forms::ComboBox Combo2{*this, "Combo2"};  // service-form printer
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::CommandButton Command4{*this, "Command4"};
    forms::Frame Frame4{*this, "Frame4"};
    forms::Frame Frame6{*this, "Frame6"};
    forms::ComboBox Combo3{*this, "Combo3"};  // letterhead-form printer
    forms::CommandButton Command7{*this, "Command7"};
    forms::CommandButton Command9{*this, "Command9"};
    forms::CommandButton Command8{*this, "Command8"};
    forms::Timer Timer1{*this, "Timer1", 100};

  private:
    void PrintForm(FormPage page);
    // The letterhead form of a brand on the printer of Combo3.
    void PrintLetterhead(LetterheadBrand brand);
    void Report(const PrintOutcome& outcome);

    PrintHandOver handOver_;
    std::string txtsec_;
    std::string txtkopya_;
    RecordCopy record_;
    FormHeader header_;
};

}  // namespace kavorin::service_print
