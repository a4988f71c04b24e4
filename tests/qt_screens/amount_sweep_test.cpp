// Every amount box of every screen of the program, typed into in its Qt window as people type
// amounts: with and without the grouping point, a point for the decimals, a comma and a point,
// letters, beyond the largest amount. After each, the screen's save either keeps the amount the
// box shows (read back from where the save keeps it) or refuses the text: the message names the
// box, the focus is in it and nothing is kept. What the sweep reached is held against the boxes
// that every screen the program registers is built with: a screen holding an amount box without
// a way to its save in the sweep's table, or a box that its way leaves typeable and the sweep
// does not reach, fails it, named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "invoice_print/InvoiceLayout.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ControlOf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtFrontend.h"
#include "program/HandOver.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "record/OpenRecordScreen.h"
#include "record/record_support.h"
#include "shell/Screens.h"
#include "stock_invoices/CashPostingHandOver.h"
#include "stock_invoices/InvoiceScreen.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::qt {
namespace {

using forms::Form;
using forms::TextBox;

// What people type into an amount box. The amounts taken are all different, so that each save
// shows in what it keeps; letters are dropped where the box's keys drop them.
const char* const kTyped[] = {"1.250,75", "2150,25", "50.75",
                              "1,250.75", "12a,5b0", "99999999999999999"};

// A program folder with a signed-in manager, every screen registered and the main screen idle
// with its pick-lists, drawn by the Qt front end.
struct Bench {
    forms::testing::ScreenTestKit kit;
    testing::ProgramFolder folder;
    std::unique_ptr<QtFrontend> fe;
    int counter = 0;  // for codes and numbers that must differ from save to save

    Bench() {
        folder.Install(kit.app);
        record::testing::PrepareQuietRecordScreen(kit);
        program::ProgramValues& values = program::Values(kit.app);
        values.incomeTypes.Add("KİRA GELİRİ");
        values.expenseTypes.Add("ELEKTRİK");
        fe = std::make_unique<QtFrontend>(kit.app);
        fe->quitWhenEmpty = false;
    }
    ~Bench() {
        CloseAll();
        fe.reset();
    }

    void Do(const std::function<void()>& action) { fe->Dispatch(action); }
    void Advance(std::int64_t ms) {
        Do([&] { kit.Advance(ms); });
    }
    std::string Unique(const char* head) { return head + std::to_string(++counter); }

    Form& Loaded(const char* name) const {
        Form* f = forms::LoadedForm(kit.app, name);
        if (!f) throw std::logic_error(std::string(name) + " is not open");
        return *f;
    }
    template <class C>
    C& Control(const char* form, const char* name, int index = -1) const {
        auto* c = dynamic_cast<C*>(Loaded(form).FindControl(name, index));
        if (!c) throw std::logic_error(std::string(form) + "." + name + " not found");
        return *c;
    }
    // A screen opened as its menu entry opens it, with what its timers start.
    Form& Open(const char* name) {
        Do([&] { program::ScreenRegistry::Of(kit.app).Load(kit.app, name)->Show(); });
        Advance(1000);
        return Loaded(name);
    }
    Form& OpenRecord(int no) {
        Do([&] { record::OpenRecordScreen(kit.app, program::RecordNumber(no), "13"); });
        Advance(5);
        return Loaded("Form7");
    }
    void Click(const char* form, const char* button, int index = -1) {
        auto& b = Control<forms::Control>(form, button, index);
        Do([&] { kit.Click(b); });
    }
    void Set(const char* form, const char* box, const std::string& text) {
        auto& b = Control<TextBox>(form, box);
        Do([&] { b.SetText(text); });
    }
    void SetCombo(const char* form, const char* box, const std::string& text) {
        auto& b = Control<forms::ComboBox>(form, box);
        Do([&] { b.SetText(text); });
    }
    void Select(const char* form, const char* box, const std::string& item) {
        auto& b = Control<forms::ComboBox>(form, box);
        Do([&] { kit.Select(b, item); });
    }
    void DblClickCell(const char* form, const char* grid, int row, int col) {
        auto& g = Control<forms::FlexGrid>(form, grid);
        Do([&] { kit.DblClickCell(g, row, col); });
    }
    bool IsOpen(const char* name) const { return forms::LoadedForm(kit.app, name) != nullptr; }

    // Every screen but the main one goes, its amount boxes blank so that none keeps it open.
    void CloseAll() {
        for (int round = 0; round < 3; ++round) {
            for (Form* f : kit.app.LoadedForms()) {
                if (f->Name() == "Form8") continue;
                Do([f] {
                    for (forms::Control* c : f->Controls())
                        if (auto* t = dynamic_cast<TextBox*>(c);
                            t && t->Holds() != forms::BoxValue::Text)
                            t->SetText("");
                    f->Unload();
                });
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        while (kit.PopMessage()) {
        }
    }

    // A person clicks into the box and types; false when the click did not reach it.
    bool TypeInto(TextBox& box, const std::string& text) {
        Do([&] { box.SetText(""); });
        FormWindow& window = fe->WindowOf(box.Owner());
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* w = window.WidgetOf(box);
        // The window's first activation may hand the focus back to where the screen put it
        // just after the click: the person clicks again.
        for (int i = 0; i < 3 && box.Owner().ActiveControl() != &box; ++i) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            (void)QTest::qWaitFor([&] { return box.Owner().ActiveControl() == &box; }, 200);
        }
        if (const forms::Control* focused = box.Owner().ActiveControl(); focused != &box) {
            ADD_FAILURE() << "the click left the focus on "
                          << (focused ? focused->DisplayName() : std::string("nothing"));
            return false;
        }
        for (const char c : text) QTest::keyClick(QApplication::focusWidget(), c);
        return true;
    }
};

// Where a save keeps its figures: its rows (compared whole) and the amounts in them, in kuruş.
struct Kept {
    std::multiset<std::string> rows;
    std::multiset<std::int64_t> kurus;

    void Add(std::string row, const std::vector<std::optional<double>>& amounts) {
        rows.insert(std::move(row));
        for (const auto& a : amounts)
            if (const auto k = a ? common::ToKurus(*a) : std::nullopt) kurus.insert(*k);
    }
};

// Every row of the main data file: a number field holds its number, a text field the amount its
// text reads as, where it reads as one (a price kept as text).
Kept DataFile(Bench& b) {
    static const char* const kTables[] = {
        "Kayit",    "Model", "tblgeneltan", "musteri",    "carihesap", "Parca",   "parcahar",
        "raporlar", "Kasa",  "oprhar",      "yedekcihaz", "ASFATURA",  "ASPARCA", "tblfirmacari"};
    Kept kept;
    for (const char* table : kTables) {
        for (db::Recordset rs =
                 b.folder.Main().OpenRecordset(std::string("SELECT * FROM ") + table);
             !rs.Eof(); rs.MoveNext()) {
            std::string row = table;
            std::vector<std::optional<double>> amounts;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const db::Value v = rs.Value(i);
                row += "|" + v.StoredText();
                if (v.kind() == db::Value::Kind::Text)
                    amounts.push_back(common::ReadRegional(v.StoredText()));
                else if (!v.IsNull())
                    amounts.push_back(v.Number());
            }
            kept.Add(std::move(row), amounts);
        }
    }
    return kept;
}

// The lines of the invoice screen, which its print takes as they stand.
Kept InvoiceLines(Bench& b) {
    Kept kept;
    if (!b.IsOpen("faturafrm2")) return kept;
    const auto& grid = b.Control<forms::FlexGrid>("faturafrm2", "Grid1");
    for (int r = 1; r < grid.Rows(); ++r) {
        std::string row;
        std::vector<std::optional<double>> amounts;
        for (int c = 1; c < grid.Cols(); ++c) {
            row += "|" + std::string(grid.TextMatrix(r, c));
            amounts.push_back(common::ReadRegional(grid.TextMatrix(r, c)));
        }
        kept.Add(std::move(row), amounts);
    }
    return kept;
}

// A screen with amount boxes and the way to its save. `open` brings it up with every box but the
// amounts filled (once `prepare` wrote the rows it needs); `save` is what the user does to save
// what the box holds; `kept` reads where the save keeps it.
struct AmountScreen {
    const char* name;
    std::function<void(Bench&)> prepare;
    std::function<Form&(Bench&)> open;
    std::function<void(Bench&, TextBox&)> save;
    std::function<Kept(Bench&)> kept = DataFile;
};

// A save of two steps, the second only when the first went through (the dialog closed, the line
// was added): a refusal leaves the focus where the first step put it.
void Then(Bench& b, const std::function<bool()>& firstWent, const std::function<void()>& second) {
    if (firstWent()) second();
    b.Advance(300);
}

int GridRows(Bench& b, const char* form) {
    return b.Control<forms::FlexGrid>(form, "Grid1").Rows();
}

// An invoice line of the stock invoice screens: added, then the invoice saved.
void InvoiceSave(Bench& b, const char* form) {
    const int rows = GridRows(b, form);
    b.Click(form, "Command2");
    Then(
        b, [&] { return GridRows(b, form) > rows; }, [&] { b.Click(form, "Command1"); });
}

// The cash book's posting of an invoice, opened over the purchase screen.
Form& Posting(Bench& b, const char* posting) {
    auto& invoice = dynamic_cast<stock_invoices::InvoiceScreen&>(b.Open("Form206"));
    b.Do([&] {
        program::OpenScreen(b.kit.app, posting,
                            stock_invoices::CashPostingHandOver{invoice, "100", "", "NOT"});
    });
    b.Advance(200);
    return b.Loaded(posting);
}

Form& CashEntry(Bench& b, const char* name, const char* type) {
    Form& f = b.Open(name);
    b.Select(name, "Combo1", type);
    b.Select(name, "Combo2", "NAKIT ODEME");
    b.Set(name, "Text3", "NOT");
    return f;
}

// An invoice layout that takes lines.
void InvoiceLayout(Bench& b) {
    program::Values(b.kit.app).InvoiceGeneral[invoice_print::InvoiceGeneral::LinesPerInvoice] =
        "20";
}

// The record of the bench (the first one its prepare step added).
constexpr int kRecord = 1;

using Open = std::function<Form&(Bench&)>;
using Save = std::function<void(Bench&, TextBox&)>;

// A save that is a click of the screen's button.
Save Press(const char* form, const char* button) {
    return [=](Bench& b, TextBox&) { b.Click(form, button); };
}

// Rows that a screen needs.
std::function<void(Bench&)> Rows(std::string sql) {
    return [sql](Bench& b) { b.folder.Exec(sql); };
}

// A dialog that a double click on the first row of a list opens.
Open FromList(const char* list, int column, const char* dialog) {
    return [=](Bench& b) -> Form& {
        b.Open(list);
        b.DblClickCell(list, "Grid1", 1, column);
        b.Advance(300);
        return b.Loaded(dialog);
    };
}

// A dialog that a button of the record screen opens.
Open FromRecord(const char* button, const char* dialog) {
    return [=](Bench& b) -> Form& {
        b.OpenRecord(kRecord);
        b.Click("Form7", button);
        b.Advance(100);
        return b.Loaded(dialog);
    };
}

const std::vector<AmountScreen>& AmountScreens() {
    const auto record = [](std::string set = {}) {
        return [set](Bench& b) { record::testing::AddIntakeRecord(b.folder, set); };
    };
    const auto part = [](const char* code) {
        return Rows(std::string("INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, "
                                "parbayifiyat, parsatfiyat, paradet, parkutu) VALUES ('") +
                    code + "', 'KABLO', 4, 8, 10, 50, 'A1');");
    };
    static const std::vector<AmountScreen> screens = {
        {"Form1",
         {},
         [](Bench& b) -> Form& {
             Form& f = b.Open("Form1");
             b.Set("Form1", "Text2", "AYŞE KAYA");
             b.SetCombo("Form1", "Combo4", "TELEVİZYON");
             b.SetCombo("Form1", "Combo3", "VESTEL");
             b.SetCombo("Form1", "Combo2", "A100");
             b.Set("Form1", "Text1", b.Unique("SN"));
             b.Set("Form1", "Text8", "GÖRÜNTÜ YOK");
             return f;
         },
         Press("Form1", "Command1")},
        {"Form7", record(), [](Bench& b) -> Form& { return b.OpenRecord(kRecord); },
         [](Bench& b, TextBox&) {
             b.Advance(5);  // the fees computed from what was typed
             b.Click("Form7", "Command1");
         }},
        // The outside-service fee goes back to the record screen when the dialog closes, and
        // with the record's save into the record.
        {"Form79",
         record("Durumu='SERVİSİNE GÖNDERİLDİ', Gonyer='MERKEZ SERVİS', Sergontar='2024-03-14'"),
         FromRecord("Command33", "Form79"),
         [](Bench& b, TextBox&) {
             b.Click("Form79", "Command2");
             Then(
                 b, [&] { return !b.IsOpen("Form79"); }, [&] { b.Click("Form7", "Command1"); });
         }},
        {"Form72", record(), FromRecord("Command21", "Form72"), Press("Form72", "Command21")},
        // The dealer owes more than every payment of the sweep, so that it stays in the list.
        {"Form23", record("Gelyer='ARI', toplam=100000000, kalan=100000000"),
         [](Bench& b) -> Form& {
             Form& f = b.Open("Form23");
             b.Select("Form23", "Combo1", "ARI");
             return f;
         },
         Press("Form23", "Command1")},
        {"Form170",
         {},
         [](Bench& b) -> Form& { return CashEntry(b, "Form170", "KİRA GELİRİ"); },
         Press("Form170", "Command1")},
        {"Form17",
         {},
         [](Bench& b) -> Form& { return CashEntry(b, "Form17", "ELEKTRİK"); },
         Press("Form17", "Command1")},
        {"Form171",
         Rows("INSERT INTO Kasa (kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, kasauser, "
              "kasabilgi) VALUES ('GELIR', 'KİRA GELİRİ', 'P', 80, '2024-03-02', 'AHMET', "
              "'NOT');"),
         FromList("Form170", 3, "Form171"), Press("Form171", "Command1")},
        {"Form218",
         {},
         [](Bench& b) -> Form& { return Posting(b, "Form218"); },
         Press("Form218", "Command1")},
        {"Form219",
         {},
         [](Bench& b) -> Form& { return Posting(b, "Form219"); },
         Press("Form219", "Command1")},
        {"firmacarifrm2",
         {},
         [](Bench& b) -> Form& {
             b.Open("firmacarifrm1");
             b.Click("firmacarifrm1", "Command1");
             b.SetCombo("firmacarifrm2", "Combo1", "BETA AŞ");
             b.Click("firmacarifrm2", "Option2");
             b.Set("firmacarifrm2", "Text1", b.Unique("F-"));
             return b.Loaded("firmacarifrm2");
         },
         Press("firmacarifrm2", "Command1")},
        {"firmacarifrm3",
         Rows("INSERT INTO tblfirmacari (fcfirma, fcfattipi, fcfattarih, fcfatno, fcfattoplam, "
              "fcfatbilgi, fcekleyen, fcektarih) VALUES ('AYDIN LTD', 'ALIS', '2024-03-05', "
              "'A-1', 1000, 'NOT', 'AHMET', '2024-03-05');"),
         FromList("firmacarifrm1", 1, "firmacarifrm3"), Press("firmacarifrm3", "Command1")},
        // The invoice's record fees each add a line with their button.
        {"faturafrm2", InvoiceLayout, [](Bench& b) -> Form& { return b.Open("faturafrm2"); },
         [](Bench& b, TextBox& box) {
             b.Click("faturafrm2", "fatcmd", box.Name()[1] - '0');
             b.Advance(300);
         },
         InvoiceLines},
        {"faturafrm3", InvoiceLayout,
         [](Bench& b) -> Form& {
             b.Open("faturafrm2");
             b.Click("faturafrm2", "Command4");
             b.Set("faturafrm3", "Text2", "ONARIM");
             b.Set("faturafrm3", "Text3", "1");
             return b.Loaded("faturafrm3");
         },
         [](Bench& b, TextBox&) {
             b.Click("faturafrm3", "Command1");
             b.Advance(300);
         },
         InvoiceLines},
        {"Form201",
         {},
         [](Bench& b) -> Form& {
             b.Open("Form20");
             b.Click("Form20", "Command28");
             b.Set("Form201", "Text12", b.Unique("P-"));
             b.Set("Form201", "Text5", "ANAKART");
             return b.Loaded("Form201");
         },
         Press("Form201", "Command12")},
        {"Form202", part("P-1"), FromList("Form20", 1, "Form202"), Press("Form202", "Command12")},
        {"Form206",
         {},
         [](Bench& b) -> Form& {
             Form& f = b.Open("Form206");
             b.Set("Form206", "Text4", b.Unique("K"));
             b.Set("Form206", "Text5", "KABLO");
             b.Set("Form206", "Text6", "1");
             return f;
         },
         [](Bench& b, TextBox&) { InvoiceSave(b, "Form206"); }},
        {"Form207", part("K1"),
         [](Bench& b) -> Form& {
             Form& f = b.Open("Form207");
             b.Click("Form207", "Command4");
             b.Advance(300);
             b.DblClickCell("Form209", "Grid1", 1, 1);
             b.Advance(300);
             b.Set("Form207", "Text6", "1");
             return f;
         },
         [](Bench& b, TextBox&) { InvoiceSave(b, "Form207"); }},
    };
    return screens;
}

// The amount boxes of a screen as it is built: every box marked as holding an amount that is
// not locked (a locked box shows a figure and takes no typing), typeable as it stands or not.
std::vector<TextBox*> AmountBoxes(const Form& form) {
    std::vector<TextBox*> boxes;
    for (forms::Control* c : form.Controls()) {
        auto* box = dynamic_cast<TextBox*>(c);
        if (box && !box->Locked() && box->Holds() == forms::BoxValue::Amount) boxes.push_back(box);
    }
    return boxes;
}

// The amount boxes a person can type into on the screen as it stands. A masked box of this
// program holds money: one that takes typing and is not marked escapes the reader.
std::vector<TextBox*> TypeableAmountBoxes(const Form& form) {
    std::vector<TextBox*> boxes;
    for (forms::Control* c : form.Controls()) {
        auto* box = dynamic_cast<TextBox*>(c);
        if (!box || box->Locked() || !box->CanFocus()) continue;
        if (c->Kind() == forms::ControlKind::MaskedBox) {
            EXPECT_EQ(box->Holds(), forms::BoxValue::Amount)
                << form.Name() << "." << box->DisplayName() << " holds money but is not marked";
        }
        if (box->Holds() == forms::BoxValue::Amount) boxes.push_back(box);
    }
    return boxes;
}

// Amount boxes that show a figure and are never typed into: the stock movements show the part's
// prices for information, disabled.
const std::set<std::string> kShownOnly{
    "Form203.M1", "Form203.M2", "Form203.M3", "Form204.M1", "Form204.M2", "Form204.M3",
};

std::string BoxKey(const std::string& screen, const std::string& box) {
    return screen + "." + box;
}

// What the sweep reached, against what the screens hold.
struct Reach {
    std::map<std::string, std::set<std::string>> built;    // screen -> the amount boxes it has
    std::map<std::string, std::set<std::string>> held;     // screen -> those its way can type in
    std::map<std::string, std::set<std::string>> reached;  // screen -> the boxes typed into
    std::set<std::string> shownOnly;                       // "screen.box" of kShownOnly found
};

// One typed text into one box and the screen's save: the amount the box shows is kept, or the
// text is refused with the box named, the focus in it and nothing kept.
void TryOne(Bench& b, const AmountScreen& screen, const std::string& boxName,
            const std::string& typed, Reach& reach) {
    SCOPED_TRACE(std::string(screen.name) + "." + boxName + " <- \"" + typed + "\"");
    Form* form = nullptr;
    ASSERT_NO_THROW(form = &screen.open(b));
    auto* box = dynamic_cast<TextBox*>(form->FindControl(boxName));
    ASSERT_NE(box, nullptr);
    if (!b.TypeInto(*box, typed)) return;
    reach.reached[screen.name].insert(boxName);
    // What the box shows once the focus leaves it.
    const auto* masked = dynamic_cast<const forms::MaskedBox*>(box);
    const std::string shown = masked ? masked->FormattedText() : box->Text();
    const std::string name = box->ValueName();
    while (b.kit.PopMessage()) {
    }
    const Kept before = screen.kept(b);
    screen.save(b, *box);
    const Kept after = screen.kept(b);

    std::vector<std::string> refusals;
    std::string told;  // every message, for a failure to show
    while (const auto m = b.kit.PopMessage()) {
        told += "[" + m->text + "] ";
        if (m->text.starts_with(name + " Yanlış Girildi") ||
            m->text.starts_with(name + " Çok Büyük"))
            refusals.push_back(m->text);
    }
    SCOPED_TRACE("told: " + told);
    const auto value = common::ReadRegional(shown);
    if (value && common::AmountFits(*value)) {
        EXPECT_TRUE(refusals.empty())
            << "the box shows \"" << shown << "\", refused: " << refusals.front();
        std::multiset<std::int64_t> added;
        std::set_difference(after.kurus.begin(), after.kurus.end(), before.kurus.begin(),
                            before.kurus.end(), std::inserter(added, added.end()));
        EXPECT_TRUE(added.contains(*common::ToKurus(*value)))
            << "the box shows \"" << shown << "\"; the save kept another amount";
    } else {
        EXPECT_EQ(refusals.size(), 1u) << "the box shows \"" << shown << "\" and was not refused";
        if (forms::LoadedForm(b.kit.app, screen.name))
            EXPECT_EQ(form->ActiveControl(), box) << "the refusal left the focus elsewhere";
        else
            ADD_FAILURE() << "the refusal closed the screen";
        EXPECT_EQ(after.rows, before.rows) << "a refused save kept something";
    }
}

void Sweep(const AmountScreen& screen, Reach& reach) {
    SCOPED_TRACE(screen.name);
    Bench b;
    if (screen.prepare) screen.prepare(b);
    // The amount boxes a person can type into as the way opens the screen.
    std::vector<std::string> names;
    {
        Form* form = nullptr;
        ASSERT_NO_THROW(form = &screen.open(b));
        for (TextBox* box : TypeableAmountBoxes(*form)) names.push_back(box->DisplayName());
        b.CloseAll();
    }
    reach.held[screen.name].insert(names.begin(), names.end());
    for (const std::string& name : names) {
        for (const char* typed : kTyped) {
            TryOne(b, screen, name, typed, reach);
            b.CloseAll();
        }
    }
}

// Every screen of the program is counted by the amount boxes it is built with, whatever the way
// it opens: loaded alone it may close itself or leave its boxes disabled, and its boxes still
// count. A box that only shows a figure must take no typing there.
void Census(Bench& b, const std::string& name, Reach& reach) {
    SCOPED_TRACE(name);
    b.Do([&] {
        if (Form* form = program::ScreenRegistry::Of(b.kit.app).Load(b.kit.app, name))
            for (TextBox* box : AmountBoxes(*form)) {
                const std::string key = BoxKey(name, box->DisplayName());
                if (kShownOnly.contains(key))
                    reach.shownOnly.insert(key);
                else
                    reach.built[name].insert(box->DisplayName());
            }
    });
    b.Advance(1000);
    if (Form* form = forms::LoadedForm(b.kit.app, name))
        for (TextBox* box : AmountBoxes(*form))
            if (kShownOnly.contains(BoxKey(name, box->DisplayName()))) {
                EXPECT_FALSE(box->CanFocus())
                    << name << "." << box->DisplayName() << " shows a figure only but takes typing";
            }
    b.CloseAll();
}

TEST(AmountSweep, EveryAmountBoxKeepsWhatItShowsOrRefusesIt) {
    std::map<std::string, const AmountScreen*> ways;
    for (const AmountScreen& s : AmountScreens()) ways[s.name] = &s;
    // Every screen the program registers, by the boxes it is built with: one that holds an
    // amount box needs its way in the table.
    Reach reach;
    std::set<std::string> registered;
    {
        Bench census;
        const program::ScreenRegistry& registry = program::ScreenRegistry::Of(census.kit.app);
        for (const std::string& name : registry.Names()) {
            if (!registry.Built(name)) continue;
            registered.insert(name);
            Census(census, name, reach);
        }
    }
    for (const auto& [screen, boxes] : reach.built) {
        EXPECT_TRUE(ways.contains(screen))
            << screen << " holds the amount boxes " << ::testing::PrintToString(boxes)
            << " and has no way to its save in the sweep's table";
    }
    for (const std::string& box : kShownOnly) {
        EXPECT_TRUE(reach.shownOnly.contains(box)) << box << " is no amount box of a screen";
    }
    // Each way reaches every box it can type into, at least one of those the screen is built with.
    std::size_t reached = 0;
    for (const AmountScreen& s : AmountScreens()) {
        EXPECT_TRUE(registered.contains(s.name)) << s.name << " is not a screen of the program";
        Sweep(s, reach);
        const std::set<std::string>& held = reach.held[s.name];
        EXPECT_FALSE(held.empty()) << s.name << ": its way leaves no amount box to type into";
        EXPECT_TRUE(std::includes(reach.built[s.name].begin(), reach.built[s.name].end(),
                                  held.begin(), held.end()))
            << s.name << ": " << ::testing::PrintToString(held) << " are not all amount boxes of "
            << ::testing::PrintToString(reach.built[s.name]);
        EXPECT_EQ(reach.reached[s.name], held) << s.name << ": amount boxes not reached";
        reached += reach.reached[s.name].size();
    }
    std::cout << "amount sweep: " << reached << " boxes on " << ways.size() << " screens, "
              << std::size(kTyped) << " texts each\n";
}

}  // namespace
}  // namespace kavorin::qt
