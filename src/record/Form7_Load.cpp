// The record loader: fills the record screen from its service record.

#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "record/RecordFields.h"
#include "record/RecordText.h"
#include "record/StatusWords.h"

namespace kavorin::record {

namespace {

void Tick(forms::CheckBox& box, bool on) {
    box.SetValue(on ? forms::vbChecked : forms::vbUnchecked);
}

// A money field: the stored amount as number text, Null gives "0".
std::string Money(const db::Recordset& rs, std::string_view field) {
    return rs.IsNull(field) ? std::string("0") : rs.Text(field);
}

}  // namespace

void Form7::LoadRecord() {
    frmkont.SetText(TodayText());
    Timer1.SetEnabled(false);
    try {
        Data5.emplace(mainDb, "SELECT * FROM Kayit WHERE Kayitno=" + RecordNumber().Text() + ";");
        if (Data5->Eof()) {
            MsgBox(RecordNumber().Text() + " NOLU KAYIT BULUNAMADI", forms::vbExclamation);
            Data5.reset();
            frmkont.SetText("");
            txtdurum.SetText(common::Trimmed(Combo8.Text()));
            Unload();
            return;
        }
        const db::Recordset& rs = *Data5;
        auto text = [&rs](std::string_view f) { return rs.Text(f); };
        auto flag = [&rs](std::string_view f) { return rs.Bool(f); };

        SetCaption("Teslimat Onarım Ekranı  -  Kaydı Yapan : " + text("Teslimalan") +
                   "  -  Son Güncelleyen : " + text("sonis"));

        if (flag("gseveservis")) {
            Option2.SetValue(true);
            Text4.SetText(text("dsrvsaat"));
            Text5.SetText(text("dsrvtarih"));
            Combo12.SetText(text("dsrvbolge"));
        } else {
            Option1.SetValue(true);
            Text4.SetText("");
            Text5.SetText("");
            Combo12.SetText("");
        }

        Text21.SetText(rs.IsNull("Geltar") ? TodayText() : text("Geltar"));
        Text49.SetText(rs.IsNull("Gelsaat") ? NowTimeText() : text("Gelsaat"));
        LoadPlainFields(*this, rs);
        Tick(Check2, flag("yedekver"));
        Text24.SetText(text("sataltar"));

        const std::string warranty = text("garantibilgi");
        Tick(C30, warranty == "YG");
        Tick(C31, warranty == "SG");
        Tick(C32, warranty == "NG");

        Text36.SetText(text("Onarbittar"));
        Text35.SetText(text("Teslimtar"));
        Text60.SetText(rs.IsNull("onaybilgi") ? std::string("0") : text("onaybilgi"));
        Text42.SetText(text("Sergontar"));
        Text43.SetText(text("Sergeltar"));
        struct MoneyBox {
            forms::MaskedBox& box;
            const char* field;
        };
        for (const MoneyBox& m : {MoneyBox{M1, "partop"},
                                  {M2, "iscilik"},
                                  {M3, "nakliye"},
                                  {M4, "artespit"},
                                  {M5, "kdv"},
                                  {M6, "toplam"},
                                  {M7, "odenen"},
                                  {M8, "kalan"},
                                  {M9, "iskonto"},
                                  {M10, "ustsertop"}})
            m.box.SetText(Money(rs, m.field));
        const std::string visits = rs.IsNull("gelsay") ? std::string("1") : text("gelsay");

        std::string warnings;
        auto warn = [&warnings](std::string_view w) {
            warnings += w;
            warnings += std::string(10, ' ');
        };
        Label27.SetCaption("");

        // A customer of the same name with a completed record that still owes money.
        if (!mainDb
                 .OpenRecordset("SELECT adsoy,kalan FROM Kayit WHERE kalan > 0 AND Durumu = "
                                "'TAMAMLANDI' AND adsoy = '" +
                                db::SqlText(common::Trimmed(Text2.Text())) + "';")
                 .Eof())
            warn("BORÇLU MÜŞTERİ");

        // The spare device lent with this record.
        for (forms::TextBox* t : {&Text14, &Text15, &Text16, &txtyedek}) t->SetText("");
        Check2.SetEnabled(true);
        Command16.SetEnabled(false);
        db::Recordset spare = mainDb.OpenRecordset("SELECT * FROM yedekcihaz WHERE yckayno='" +
                                                   RecordNumber().Text() + "';");
        if (!spare.Eof()) {
            Check2.SetEnabled(false);
            Command16.SetEnabled(true);
            Text14.SetText(spare.Text("ycmarka"));
            Text15.SetText(spare.Text("ycmodel"));
            Text16.SetText(spare.Text("ycserino"));
            txtyedek.SetText(spare.Text("ycid"));
            warn("YEDEK CİHAZ VERİLDİ");
        }

        // Operational notes and attached files colour their buttons.
        const bool notes = !mainDb
                                .OpenRecordset(
                                    "SELECT opharkayno FROM oprhar WHERE opharkod = "
                                    "'OPH' AND opharkayno=" +
                                    RecordNumber().Text() + ";")
                                .Eof();
        Command27.SetBackColor(notes ? forms::Rgb(255, 0, 0) : forms::vbWhite);
        Command27.SetForeColor(notes ? forms::vbWhite : forms::vbBlack);
        Command40.SetBackColor(forms::vbWhite);
        Command40.SetForeColor(forms::vbBlack);
        File1.SetPattern(RecordNumber().Text() + "_*.*");
        File1.SetPath(app().Globals().gPicturesDir);
        File1.Refresh();
        if (File1.ListCount() > 0) {
            Command40.SetBackColor(forms::Rgb(0, 0, 255));
            Command40.SetForeColor(forms::vbWhite);
        }

        for (forms::TextBox* t : {&Text32, &Text34, &Text37})
            t->SetText(common::FormatPhone(t->Text()));

        const program::ProgramValues& values = program::Values(app());
        if (!OptionOn(1)) {
            Combo4.SetEnabled(false);
            Combo4.AddItem(values.defaultDeviceType);
            Combo4.SetText(values.defaultDeviceType);
        }

        // A technician may only look at another technician's record.
        const auto& g = app().Globals();
        if (g.gUserRights.size() >= 60 && g.gUserRights[59] == '2' &&
            !common::Trimmed(Combo9.Text()).empty() && Combo9.Text() != g.gUserName) {
            for (forms::Control* c : std::initializer_list<forms::Control*>{
                     &Combo9, &Frame17, &Frame18, &Frame19, &Frame28})
                c->SetEnabled(false);
            warn("BAŞKA TEKNİSYENE AİT CİHAZ");
        }

        Label41.SetCaption(RecordNumber().Text());
        if (Check3.Checked()) warn("BİLGİLER YEDEKLENSİN");

        Text33.SetText(visits);
        const double visitNo = common::Val(Text33.Text());
        if (visitNo > 1) {
            Command11.SetEnabled(true);
            warn("CİHAZIN " + common::NumberText(visitNo) + ". GELİŞİ");
        }

        if (common::Trimmed(Combo8.Text()) != kCompleted && !common::IsDate(Text36.Text())) {
            const auto today = common::FromForms(app().Now());
            const std::string days =
                common::WorkingDaysSince(Text21.Text(), values.optionFlags, today->date);
            if (common::Val(days) >= common::Val(values.warningDays))
                warn(days + " İŞ GÜNÜNDEN BERİ TAMAMLANMADI");
        }

        const std::string label = common::Trimmed(warnings);
        if (label.size() < 2) {
            Label27.SetCaption(label);
            Timer2.SetEnabled(false);
            Label27.SetVisible(false);
        } else {
            Label27.SetCaption("     " + label + "     ");
            Timer2.SetEnabled(true);
        }
    } catch (const db::DbError& e) {
        ShowFailure({}, e.Number(), e.Description());
    }
    txtdurum.SetText(common::Trimmed(Combo8.Text()));
    frmkont.SetText("");
    Timer3.SetEnabled(true);
}

}  // namespace kavorin::record
