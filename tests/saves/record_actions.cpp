// The write actions of intake, the record screen and its side dialogs.

#include "SaveSweep.h"
#include "intake/Form1.h"
#include "record/OpenRecordScreen.h"
#include "record_ledgers/Form32.h"
#include "record_ledgers/Form33.h"
#include "record_ledgers/Form34.h"
#include "record_ledgers/Form37.h"
#include "record_ledgers/Form71.h"
#include "record_ledgers/Form72.h"
#include "record_ledgers/Form75.h"
#include "record_ledgers/Form76.h"
#include "shell/MainRoutes.h"

namespace kavorin::saves {
namespace {

using record::Form7;
using record_ledgers::Form32;
using record_ledgers::Form33;
using record_ledgers::Form34;
using record_ledgers::Form37;
using record_ledgers::Form71;
using record_ledgers::Form72;
using record_ledgers::Form75;
using record_ledgers::Form76;

// The record screen of a new record, kept for the action.
Live<Form7> RecordOpen(SaveBench& b, const std::string& set = {}) {
    // The row is inserted before the screen opens, so the screen loads a stored record. `set` goes
    // to AddRecord as extra column settings such as "toplam=150, kalan=150"; when it is empty,
    // AddRecord's defaults stand.
    return b.OpenRecord(b.AddRecord(set));
}

// Adds one spare device that is in the shop (SERVİSTE) and tied to no record (empty yckayno). Each
// call adds another row, so a setup that calls it twice has two spares.
int AddSpare(SaveBench& b) {
    b.folder.Exec(
        "INSERT INTO yedekcihaz (ycmarka, ycmodel, ycserino, ycdurum, yckayno) VALUES "
        "('VESTEL', 'V1', 'Y100', 'SERVİSTE', '');");
    // The new row's id is read back as the highest ycid, so callers can point an UPDATE or a grid
    // row at it.
    return static_cast<int>(b.Number("SELECT MAX(ycid) FROM yedekcihaz"));
}

// The spare device lent with the record.
void LendSpare(SaveBench& b, int no) {
    // Each call adds a fresh spare through AddSpare and then marks that one row as at the customer
    // (MÜŞTERİDE), with yckayno holding the record number as text. The spare and the record's
    // yedekver=1 in the setups belong together.
    b.folder.Exec("UPDATE yedekcihaz SET ycdurum='MÜŞTERİDE', yckayno='" + std::to_string(no) +
                  "' WHERE ycid=" + std::to_string(AddSpare(b)) + ";");
}

// Two of the part used on the record.
void AddUsedPart(SaveBench& b, int no, long long part) {
    // The line's rapparno is the part's id returned by AddPart, and its code P-1 is the one the
    // setups give that part. The record number goes in as quoted text, 2 pieces at a fee of 10 and
    // a buying price of 4.
    b.folder.Exec(
        "INSERT INTO raporlar (rapkn, rapparno, rapparkodu, rapac, rapadet, rapucret, "
        "rapalfiyat) VALUES ('" +
        std::to_string(no) + "', " + std::to_string(part) + ", 'P-1', 'KABLO', 2, 10, 4);");
}

// One cash book row of the record (kasakayno), of kind NSG. It is the payment that the payments
// dialog lists and that the record's odenen and kalan are set to agree with in the rows below.
void AddPayment(SaveBench& b, int no, int amount) {
    b.folder.Exec(
        "INSERT INTO Kasa (kasakayno, kasatarih, kasatutar, kasauser, kasaislem, kasaturu, "
        "kasabilgi, kasaodeme) VALUES (" +
        std::to_string(no) + ", '2024-03-14', " + std::to_string(amount) +
        ", 'AHMET', 'NSG', 'NORMAL SERVIS', 'ÖDEME', 'P');");
}

void OpenPayments(SaveBench& b) {
    // Command21 of the loaded record screen opens the payments dialog, which the rows then reach
    // as Form72. The wait lets it finish loading before it is used.
    b.kit.Click(b.Loaded<Form7>()->Command21);
    b.kit.Advance(100);
}

Live<Form32> OpenSpareList(SaveBench& b) {
    // Opened through the main shell's route rather than Open<Form32>, as the program opens it.
    // ProcessPending lets the route's screen load before Loaded looks it up.
    shell::OpenRoute(b.kit.app, *shell::FindRoute("yedcihayar"));
    b.kit.app.ProcessPending();
    return b.Loaded<Form32>();
}

// Shared by the record rows whose writes reach several of these tables. The rows that touch fewer
// tables name their own shorter list.
const std::vector<std::string> kRecordTables{"Kayit", "Kasa",     "oprhar",    "raporlar",
                                             "Parca", "parcahar", "yedekcihaz"};

// The automatic SMS of a record saved with the status: its template, and the option on.
void TurnOnSms(SaveBench& b) {
    // Setting 10 of the SMS settings is the switch. The template's name is the status text the
    // record is saved with, the same text the record load below puts in Combo8.
    program::Values(b.kit.app).SmsSettings[10] = "1";
    b.folder.Exec(
        "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TEKNİK SERVİSTE', 'CİHAZINIZ "
        "ALINDI');");
}

void FillIntake(SaveBench& b) {
    // The wait lets the intake screen finish loading before its fields are typed, so what it loads
    // comes before what is typed.
    auto& f = b.kit.Open<intake::Form1>();
    b.kit.Advance(100);
    f.Text2.SetText("AYŞE KAYA");
    f.Text33.SetText("5321112233");
    f.Combo4.SetText("TELEVİZYON");
    f.Combo3.SetText("VESTEL");
    f.Combo2.SetText("32X100");
    f.Text1.SetText("SN123");
    f.Text8.SetText("GÖRÜNTÜ YOK");
}

// Each row is a name, its tables, a setup, and then the one step under test, the click that runs
// the save. The sweep's faults are aimed at that last step.
std::vector<WriteAction> RecordActions() {
    return {
        // With a spare device lent, picked in the intake's spare dialog.
        {"intake_save",
         {"Kayit", "Model", "tblgeneltan", "oprhar", "yedekcihaz"},
         [](SaveBench& b) {
             // The spare is added before the intake opens, so the spare dialog that Check2 opens
             // (Form34) lists it. The double click on row 1, column 1 then picks it, as the only
             // spare.
             AddSpare(b);
             FillIntake(b);
             b.kit.Click(b.Loaded<intake::Form1>()->Check2);
             b.kit.Advance(500);
             b.kit.DblClickCell(b.Loaded<Form34>()->Grid1, 1, 1);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<intake::Form1>()->Command1); }},
        {"intake_save_with_sms",
         {"Kayit", "Model", "tblgeneltan", "oprhar"},
         [](SaveBench& b) {
             TurnOnSms(b);
             FillIntake(b);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<intake::Form1>()->Command1); }},
        {"record_save_with_sms", kRecordTables,
         [](SaveBench& b) {
             TurnOnSms(b);
             // The phone number is filled in so that the automatic SMS has a number to go to.
             const auto f = RecordOpen(b);
             f->Text34.SetText("5321112233");
             b.kit.Type(f->Text10, "EKRAN DEĞİŞTİ");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form7>()->Command1); }},
        {"record_save_with_fees", kRecordTables,
         [](SaveBench& b) {
             const auto f = RecordOpen(b);
             // The fee is typed and given a short wait before the work text, so the screen handles
             // the fee first.
             b.kit.Type(f->M2, "100");
             b.kit.Advance(10);
             b.kit.Type(f->Text10, "EKRAN DEĞİŞTİ");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form7>()->Command1); }},
        // A completed record whose lent spare comes back, of a device seen before: the visits
        // are numbered again.
        {"record_save_returning_spare", kRecordTables,
         [](SaveBench& b) {
             // This earlier record stands for the device's earlier visit, so the save has more
             // than one visit to number again.
             b.AddRecord("Geltar='2024-01-05'");
             const int no = b.AddRecord(
                 "Durumu='TAMAMLANDI', Yapislem='EKRAN DEĞİŞTİ', Teknisyen='AHMET', "
                 "onarbilgi='ONARILDI', Onarbittar='2024-03-14', Teslimtar='2024-03-15', "
                 "yedekver=1");
             LendSpare(b, no);
             // The typed text changes the loaded record, so the save has an edit to write.
             b.kit.Type(b.OpenRecord(no)->Text10, " TAMAM");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form7>()->Command1); }},
        // With its used part back to stock and its lent spare free again.
        {"record_delete", kRecordTables,
         [](SaveBench& b) {
             const long long part = b.AddPart("P-1", "KABLO", 5);
             // Before the delete, the record holds 2 of a part that has 5 in stock, and a lent
             // spare. The delete is expected to return both.
             const int no = b.AddRecord("yedekver=1");
             AddUsedPart(b, no, part);
             LendSpare(b, no);
             b.OpenRecord(no);
             // The yes answer is set before the step under test, so it is ready for the question
             // that Command20 asks before deleting.
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form7>()->Command20); }},
        // The payments dialog closed: the record screen sums the cash book's payments and
        // writes the paid and remaining amounts into the record; a failure of that write loses
        // nothing, the record's save writes them.
        {"payment_sums",
         {"Kayit"},
         [](SaveBench& b) {
             // The record owes 150 and has one payment of 50 in the cash book. When the dialog
             // closes, the sums give paid 50 and remaining 100. Unlike the other rows, this one
             // passes Telling::Quietly, in line with the comment above that a failed write of the
             // sums loses nothing.
             const int no = b.AddRecord("toplam=150, kalan=150");
             AddPayment(b, no, 50);
             b.OpenRecord(no);
             OpenPayments(b);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form72>()->Command11); },
         {},
         Telling::Quietly},
        {"payment",
         {"Kasa", "Kayit"},
         [](SaveBench& b) {
             // The 50 typed into M2 is posted by Command21 against a record that owes 150.
             RecordOpen(b, "toplam=150, kalan=150");
             OpenPayments(b);
             b.Loaded<Form72>()->M2.SetText("50");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form72>()->Command21); }},
        {"payment_deletion",
         {"Kasa", "Kayit"},
         [](SaveBench& b) {
             // The record's odenen 50 and kalan 100 already agree with the one payment of 50. The
             // double click on row 1, column 2 of the payments grid asks to delete it, and the yes
             // answer is ready.
             const int no = b.AddRecord("toplam=150, odenen=50, kalan=100");
             AddPayment(b, no, 50);
             b.OpenRecord(no);
             OpenPayments(b);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form72>()->Grid1, 1, 2); }},
        {"used_part", kRecordTables,
         [](SaveBench& b) {
             b.AddPart("P-1", "KABLO", 5);
             const auto f = RecordOpen(b);
             // Command7 opens the part picker (Form37). The step under test picks the only part,
             // on row 1.
             b.kit.Click(f->Command7);
             b.kit.Advance(100);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form37>()->Grid1, 1, 1); }},
        {"used_part_return", kRecordTables,
         [](SaveBench& b) {
             const long long part = b.AddPart("P-1", "KABLO", 5);
             const int no = b.AddRecord();
             AddUsedPart(b, no, part);
             b.OpenRecord(no);
             b.kit.Advance(10);
             // The yes answer is set before the double click on row 1, column 3 of the record's
             // parts grid, which asks before it returns the part to stock.
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form7>()->Grid1, 1, 3); }},
        {"note",
         {"oprhar"},
         [](SaveBench& b) {
             // Command27 opens the notes dialog (Form71), where the note text goes in Combo1.
             b.kit.Click(RecordOpen(b)->Command27);
             b.kit.Advance(10);
             b.Loaded<Form71>()->Combo1.SetText("MÜŞTERİ ARANDI");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form71>()->Command1); }},
        {"note_deletion",
         {"oprhar"},
         [](SaveBench& b) {
             const int no = b.AddRecord();
             // A stored note of the record, so that the notes grid has a row 1 whose column 6 the
             // step under test double clicks.
             b.folder.Exec(
                 "INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, "
                 "opharkod) VALUES (" +
                 std::to_string(no) + ", '2024-03-14', '10:00', 'AHMET', 'ARANDI', 'OPH');");
             b.kit.Click(b.OpenRecord(no)->Command27);
             b.kit.Advance(10);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form71>()->Grid1, 1, 6); }},
        {"spare_lending",
         {"yedekcihaz", "Kayit"},
         [](SaveBench& b) {
             AddSpare(b);
             // Check2 on the record screen opens the spare dialog (Form76). The long wait lets it
             // list the spare added just before.
             b.kit.Click(RecordOpen(b)->Check2);
             b.kit.Advance(500);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form76>()->Grid1, 1, 1); }},
        {"spare_return",
         {"yedekcihaz", "Kayit"},
         [](SaveBench& b) {
             const int no = b.AddRecord("yedekver=1");
             LendSpare(b, no);
             // For a record with a spare lent, Command16 opens the spare return dialog (Form75),
             // where Command14 returns the spare.
             b.kit.Click(b.OpenRecord(no)->Command16);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form75>()->Command14); }},
        {"spare_card_new",
         {"yedekcihaz"},
         [](SaveBench& b) {
             // Command1 of the spare list opens an empty card, and Command1 of the card saves it.
             b.kit.Click(OpenSpareList(b)->Command1);
             b.kit.Advance(100);
             const auto card = b.Loaded<Form33>();
             card->Combo3.SetText("VESTEL");
             card->Combo2.SetText("V2");
             card->Text1.SetText("Y300");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form33>()->Command1); }},
        {"spare_card_deletion",
         {"yedekcihaz"},
         [](SaveBench& b) {
             AddSpare(b);
             // The double click on the only row opens the card of the added spare. The yes answer
             // waits for the delete's question.
             b.kit.DblClickCell(OpenSpareList(b)->Grid1, 1, 1);
             b.kit.Advance(100);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form33>()->Command14); }},
        {"spare_card",
         {"yedekcihaz"},
         [](SaveBench& b) {
             AddSpare(b);
             b.kit.DblClickCell(OpenSpareList(b)->Grid1, 1, 1);
             b.kit.Advance(100);
             // The serial Y100 that AddSpare wrote is changed, so the card's save has a change to
             // write.
             b.Loaded<Form33>()->Text1.SetText("Y200");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form33>()->Command1); }},
    };
}

// Gives RecordActions to the sweep under the name Record.
KAVORIN_SAVE_SWEEP(Record, RecordActions);

// Each load row is a name, its tables, a setup, the step that loads the row under the sweep's
// faults, and then a last step. That last step saves whatever screen the load left, so a
// half-loaded screen's save is seen too.
std::vector<FailedLoad> RecordLoads() {
    return {
        {"record_screen", kRecordTables,
         [](SaveBench& b) { b.AddRecord("toplam=1000000, kalan=1000000"); },
         [](SaveBench& b) {
             record::OpenRecordScreen(b.kit.app,
                                      program::RecordNumber(static_cast<int>(
                                          b.Number("SELECT MAX(Kayitno) FROM Kayit"))),
                                      "13");
             b.kit.app.ProcessPending();
         },
         [](SaveBench& b) {
             // Whatever is left of the screen: the fields the save asks for, then Kaydet.
             const auto f = b.Loaded<Form7>();
             // When the failed load left no screen, there is nothing to save.
             if (!f) return;
             f->Text2.SetText("X");
             f->Text21.SetText("14.03.2024");
             f->Combo4.SetText("TELEVİZYON");
             f->Combo3.SetText("ARÇELİK");
             f->Combo2.SetText("A100");
             f->Text1.SetText("SN1");
             f->Text8.SetText("ARIZA");
             f->Combo8.SetText("TEKNİK SERVİSTE");
             // With the required fields filled and C32 checked, Command1 saves the screen that was
             // opened with what it managed to load.
             f->C32.SetValue(forms::vbChecked);
             b.kit.Click(f->Command1);
         }},
        {"spare_card",
         {"yedekcihaz"},
         [](SaveBench& b) {
             AddSpare(b);
             OpenSpareList(b);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form32>()->Grid1, 1, 1); },
         [](SaveBench& b) {
             const auto card = b.Loaded<Form33>();
             // When no card opened, nothing is saved. Otherwise the required fields are given the
             // placeholder value X so the save goes ahead.
             if (!card) return;
             card->Combo3.SetText("X");
             card->Combo2.SetText("X");
             card->Text1.SetText("X");
             b.kit.Click(card->Command1);
         }},
    };
}

// Gives RecordLoads to the load sweep under the name Record.
KAVORIN_LOAD_SWEEP(Record, RecordLoads);

}  // namespace
}  // namespace kavorin::saves
