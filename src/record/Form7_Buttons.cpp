// The record screen's buttons: the windows they open, the calendar and the deletion.

#include <cmath>
#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "record/Form7.h"
#include "record/Form74.h"
#include "record/RecordText.h"
#include "record/RecordWindows.h"
#include "record/StatusWords.h"

namespace kavorin::record {

// Shows the window and disables the record screen while it is open; a window that is not
// there leaves the screen as if it had closed at once.
static void OpenOver(Form7& screen, const WindowRequest& r, bool disableFirst) {
    if (disableFirst) screen.SetEnabled(false);
    if (OpenWindow(screen.app(), r)) {
        screen.SetEnabled(false);
    } else {
        screen.SetEnabled(true);
    }
}

void Form7::OpenCalendar(forms::TextBox& field, std::string code, int top, int left,
                         bool startFromField) {
    WindowRequest r = Placed("Form65", top, left);
    std::string start = TodayText();
    if (startFromField) {
        if (const auto d = common::ReadDate(field.Text())) start = common::DateText(d->date);
    }
    r.fields = {{"Text1", std::move(code)}, {"Calendar1", start}};
    OpenOver(*this, r, false);
}

void Form7::Command17_Click() {
    OpenCalendar(Text5, "75", 400, 8400, common::IsDate(Text5.Text()));
}
void Form7::Command13_Click() {
    OpenCalendar(Text21, "721", 600, 8400, Text21.TextLength() > 9);
}
void Form7::Command12_Click() {
    OpenCalendar(Text24, "724", 1300, 100, common::IsDate(Text24.Text()));
}
void Form7::Command5_Click() {
    OpenCalendar(Text36, "736", 5700, 13600, common::IsDate(Text36.Text()));
}
void Form7::Command6_Click() {
    OpenCalendar(Text35, "735", 6500, 13600, common::IsDate(Text35.Text()));
}

void Form7::Command42_Click() {
    WindowRequest r = Placed("frmkargobilgi", 100, 8100);
    r.fields = {{"Text3", "7"}};
    OpenOver(*this, r, false);
}

void Form7::Command16_Click() {
    OpenOver(*this, Placed("Form75", 500, 8700), false);
}

void Form7::Command60_Click() {
    WindowRequest r = Placed("frm_cihturu_bul", 600, 150);
    r.fields = {{"Text1", "7"}};
    OpenOver(*this, r, false);
}

void Form7::Command61_Click() {
    WindowRequest r = Placed("frm_marka_bul", 600, 2600);
    r.fields = {{"Text1", "7"}};
    OpenOver(*this, r, false);
}

void Form7::Command62_Click() {
    if (common::Trimmed(Combo3.Text()).empty()) {
        MsgBox("Marka Bilgisini Belirtmelisiniz", forms::vbExclamation);
        return;
    }
    WindowRequest r = Placed("frm_model_bul", 600, 5000);
    r.fields = {{"Text1", "7"}, {"Text2", Combo3.Text()}};
    OpenOver(*this, r, false);
}

void Form7::Command10_Click() {
    OpenOver(*this, Placed("frm_yapislem_ekle", 1200, 150), false);
}

void Form7::Command7_Click() {
    OpenOver(*this, Placed("Form37", 700, 150), false);
}

void Form7::Command33_Click() {
    if (Combo8.Text() == kAwaitingApproval) {
        OpenOver(*this, Placed("Form78", 5400, 10300), false);
    } else if (Combo8.Text() == kSentOut) {
        OpenOver(*this, Placed("Form79", 5300, 9500), false);
    } else {
        Form74& info = app().Screen<Form74>();
        info.Move(Left() + 9500, Top() + 3800);
        info.Show();
        SetEnabled(false);
    }
}

void Form7::Command21_Click() {
    OpenOver(*this, Placed("Form72", 4700, 6650), true);
}

void Form7::Command11_Click() {
    OpenOver(*this, Placed("Form53", 1550, 6650), true);
}

void Form7::Command30_Click() {
    WindowRequest r = Placed("frmformyaz", 2300, 8000);
    r.fields = {{"txtsec", "7"}};
    OpenOver(*this, r, false);
}

void Form7::Command40_Click() {
    WindowRequest r;
    r.window = "frmresim";
    OpenOver(*this, r, false);
}

void Form7::Command27_Click() {
    OpenOver(*this, Placed("Form71", 1650, 5800), false);
}

void Form7::Command50_Click() {
    auto& sms = app().Globals().SmsContext;
    sms.gSmsSerialNo = common::Trimmed(Text1.Text());
    sms.gSmsCustomer = common::Trimmed(Text2.Text());
    sms.gSmsBrand = common::Trimmed(Combo3.Text());
    sms.gSmsModel = common::Trimmed(Combo2.Text());
    sms.gSmsRecordNo = common::Trimmed(Text12.Text());
    sms.gSmsStatus = common::Trimmed(Combo8.Text());
    sms.gSmsFee = common::Trimmed(M6.FormattedText());
    WindowRequest r = Placed("frm_man_sms", 1400, 3900);
    r.fields = {{"Text3", Text34.Text()}};
    OpenOver(*this, r, false);
}

void Form7::Command20_Click() {
    if (!app().Globals().HasRight(40)) return;
    const int answer =
        MsgBox("UYARI: SİLİNEN CİHAZ KAYDININ BİLGİLERİNİ DAHA SONRA GÖREMEZSİNİZ       \n\n" +
                   common::Trimmed(Text12.Text()) + " NOLU KAYIT SİLİNSİNMİ ?",
               forms::vbYesNo + forms::vbQuestion);
    if (answer == forms::vbYes) DeleteRecord();
}

void Form7::DeleteRecord() {
    const std::string number = std::to_string(RecordNumber());
    const std::string recordText = common::Trimmed(Text12.Text());
    const auto& g = app().Globals();
    const auto now = common::FromForms(app().Now());
    const std::string today = TodayText();
    const bool warranted = C30.Checked() || C31.Checked();
    try {
        db::Transaction tx(mainDb);
        db::Recordset row =
            mainDb.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno=" + number + ";");
        if (!row.Eof()) {
            db::Recordset log = mainDb.OpenRecordset("SELECT * FROM oprhar WHERE opharno = 0 ;");
            log.AddNew();
            log.Set("opharkayno", RecordNumber());
            log.SetDate("ophartarih", today);
            log.Set("opharsaat", now ? common::FormatTime(*now) : std::string());
            log.Set("opharuser", g.gUserName);
            log.Set("opharack", FirstChars(common::Trimmed(row.Text("adsoy")) + " - " +
                                               common::Trimmed(row.Text("SeriNo")),
                                           100));
            log.Set("opharkod", row.Bool("gseveservis") ? "DKS" : "CKS");
            log.Update();
        }

        // The record's used parts go back to stock, each with its movement row.
        db::Recordset parts = mainDb.OpenRecordset("SELECT * FROM raporlar WHERE rapkn='" +
                                                   db::SqlText(recordText) + "';");
        for (; !parts.Eof(); parts.MoveNext()) {
            const double quantity = parts.Number("rapadet");
            db::Recordset part = mainDb.OpenRecordset("SELECT * FROM Parca WHERE parcaid = " +
                                                      std::to_string(parts.Integer("rapparno")));
            double before = 0;
            double after = 0;
            if (!part.Eof()) {
                before = part.Number("paradet");
                after = before + quantity;
                part.Edit();
                part.Set("paradet", static_cast<long long>(std::llround(after)));
                part.Update();
            }
            db::Recordset move = mainDb.OpenRecordset("SELECT * FROM parcahar WHERE pharid = 0 ;");
            move.AddNew();
            move.SetDate("phartarih", today);
            move.Set("pharuser", g.gUserName);
            move.Set("phartipi", "GIRIS");
            move.Set("pharparkod", common::Trimmed(parts.Text("rapparkodu")));
            move.Set("pharparad", common::Trimmed(parts.Text("rapac")));
            move.Set("pharstokadet", before);
            move.Set("pharadet", quantity);
            move.Set("pharkalan", after);
            move.Set("pharfatno", common::Trimmed(parts.Text("rapalfiyat")));
            move.Set("pharcihazno", recordText);
            move.Set("phargarcihaz", warranted);
            move.Set("pharfiyat", parts.Number("rapucret"));
            move.Set("phardetay", "CIHAZDAN PARCA SILINDI");
            move.Update();
            parts.Delete();
        }

        // A spare device lent with the record is free again.
        db::Recordset spare = mainDb.OpenRecordset("SELECT * FROM yedekcihaz WHERE yckayno='" +
                                                   db::SqlText(recordText) + "';");
        for (; !spare.Eof(); spare.MoveNext()) {
            spare.Edit();
            spare.Set("ycdurum", "SERVİSTE");
            spare.Set("yckayno", "");
            spare.Update();
        }

        if (!row.Eof()) row.Delete();
        tx.Commit();
    } catch (const db::DbError& e) {
        ShowFailure("SİLME HATASI", e.Number(), e.Description());
        return;
    }
    // The opener lists records: it runs its query again when the screen closes.
    frmkont.SetText("KAYDET");
    txtdurum.SetText(common::Trimmed(Combo8.Text()));
    Unload();
}

}  // namespace kavorin::record
