#pragma once
// The SMS settings ("SMS Gönderme Ayarları"): the SMS service account (user name, masked
// password, sender title), the credit query, a test message to a mobile number, the switch of the
// automatic status messages, and the message templates with their placeholders and a live
// preview counted in SMS parts.

#include <string>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::sms {

class frmsmsayar : public forms::Form {
  public:
    explicit frmsmsayar(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;

    void Command9_Click();   // save the settings and close
    void Command1_Click();   // credit query
    void Command2_Click();   // test message
    void Timer1_Timer();     // template list refresh
    void Combo1_Click();     // load a template
    void Command4_Click();   // new template
    void Command3_Click();   // save the template
    void Command20_Click();  // delete the template
    void Command15_Click();  // insert the placeholder
    void Text1_Change();     // the preview
    void Label10_Click();    // the information page of the SMS service

    // The insertion point of the next placeholder (characters before it).
    int InsertPoint() const { return insertPoint_; }

    forms::Frame Frame1{*this, "Frame1"};  // "KULLANICI AYARLARI"
    forms::Label Label4{*this, "Label4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label7{*this, "Label7"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::Frame Frame2{*this, "Frame2"};  // "TEST SMS GÖNDER"
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame3{*this, "Frame3"};  // "DİĞER SEÇENEKLER"
    forms::CheckBox Check1{*this, "Check1"};
    forms::CommandButton Command9{*this, "Command9"};
    forms::Frame Frame4{*this, "Frame4"};  // "ŞABLON AYARLARI"
    forms::Frame Frame5{*this, "Frame5"};  // "Şablon Adı"
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command4{*this, "Command4"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::Frame Frame6{*this, "Frame6"};  // "Şablon İçeriği ve Ön İzleme"
    forms::TextBox Text1{*this, "Text1"};  // the editor
    forms::DropDownList Combo3{*this, "Combo3"};
    forms::CommandButton Command15{*this, "Command15"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text2{*this, "Text2"};  // the preview
    forms::Frame Frame7{*this, "Frame7"};
    forms::Label Label8{*this, "Label8"};
    forms::Label Label10{*this, "Label10"};
    forms::Frame Frame8{*this, "Frame8"};  // hidden: the unused settings and working fields
    forms::ControlArray<forms::TextBox> txtsms{*this, "txtsms", 20, 1};
    forms::TextBox txtzaman{*this, "txtzaman"};
    forms::TextBox txtmesson{*this, "txtmesson"};
    forms::Label Label1{*this, "Label1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};

  private:
    void PutCaretAtEnd();
    void RememberInsertPoint();
    // The template of that name; the query of its lookup.
    static std::string TemplateQuery(std::string_view name);
    // The templates are read again a moment later, as after a save.
    void ReadTemplatesAfterSave();

    db::Database mainDb_;
    int insertPoint_ = 0;
    bool listAfterSave_ = false;  // the next read of the templates follows a save
};

}  // namespace kavorin::sms
