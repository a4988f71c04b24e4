// Every screen of the program in its Qt window, used with the mouse and the keys mixed as a
// person works: each entry field (text box, masked box, editable combo box, date picker) is
// clicked and typed into in the order of the screen's table, and the characters must land in
// the field clicked last, none in the one before; every date box takes a whole date typed after a
// click into any of its parts and refuses the impossible ones, checked on the value the screen
// holds and, where the screen saves it, on what is stored; every option group moves with the
// arrow keys, takes Space and is one tab stop; Escape closes the screens that close with it; a
// disabled screen greys every caption, and a coloured label stays readable in a disabled frame.
// The sweep holds what it reached against the program: every screen it registers and every date
// box they hold, and every date box either stored by a save of its table of dated saves or named
// as one that no save stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Looks.h"
#include "platform/qt/QtFrontend.h"
#include "program/RecordNumber.h"
#include "program/ScreenRegistry.h"
#include "record/OpenRecordScreen.h"
#include "record/record_support.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::qt {
namespace {

using forms::ComboBox;
using forms::ComboStyle;
using forms::Control;
using forms::ControlKind;
using forms::DateFormat;
using forms::DatePicker;
using forms::DateTime;
using forms::Form;
using forms::OptionButton;
using forms::TextBox;

// A box that holds a date typed by the user: a date picker showing a date, or a date box.
bool IsDateBox(const Control& c) {
    if (const auto* p = dynamic_cast<const DatePicker*>(&c))
        return p->Format() == DateFormat::ShortDate;
    const auto* t = dynamic_cast<const TextBox*>(&c);
    return t && t->IsDateBox();
}

std::vector<Control*> DateBoxes(const Form& form) {
    std::vector<Control*> boxes;
    for (Control* c : form.Controls())
        if (IsDateBox(*c)) boxes.push_back(c);
    return boxes;
}

std::string Shown(const DateTime& v) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d.%02d.%04d", v.day, v.month, v.year);
    return s;
}

// Where a click lands in a date's text "dd.MM.yyyy": the day, the month, the year (the middle of
// a character of the part).
struct Part {
    const char* name;
    int character;
};
constexpr Part kParts[] = {{"day", 1}, {"month", 4}, {"year", 8}};

// A whole date typed as people type it, with its dots and without.
constexpr const char* kWholeDates[] = {"21.03.2025", "21032025"};
const DateTime kTypedDate = DateTime::Date(2025, 3, 21);
// Dates that do not exist or that no record holds: each is refused, never made another.
constexpr const char* kImpossibleDates[] = {"31.02.2026", "05.05.205", "999,99", "01.01.1752"};

// What an entry field holds, as the screen reads it.
std::string TextOf(const Control& c) {
    if (const auto* t = dynamic_cast<const TextBox*>(&c)) return t->Text();
    if (const auto* b = dynamic_cast<const ComboBox*>(&c)) return b->Text();
    const auto& v = static_cast<const DatePicker&>(c).Value();
    return std::to_string(v.year) + "-" + std::to_string(v.month) + "-" + std::to_string(v.day) +
           " " + std::to_string(v.hour);
}

bool IsEntryField(const Control& c) {
    switch (c.Kind()) {
        case ControlKind::TextBox:
        case ControlKind::MaskedBox:
            return !static_cast<const TextBox&>(c).Locked();
        case ControlKind::ComboBox: {
            const auto& b = static_cast<const ComboBox&>(c);
            return b.Style() != ComboStyle::DropDownList && !b.Locked();
        }
        case ControlKind::DatePicker:
            return true;
        default:
            return false;
    }
}

// What a person types into a field: the text of a combo box's first item (left with it, a combo
// box once picked that item as if the user had), two digits elsewhere (into a date's first
// part, the day or the hour).
QString TypedInto(const Control& c) {
    if (const auto* b = dynamic_cast<const ComboBox*>(&c))
        for (const auto& item : b->Items())
            if (!item.text.empty()) return QString::fromStdString(item.text);
    return QStringLiteral("12");
}

// A screen's window brought in front to take the keys. Qt counts a window active while the
// one it was opened over is, so the wait is for the window itself.
bool Activate(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return window.isActiveWindow(); });
}

struct Sweep {
    forms::testing::ScreenTestKit& kit;
    QtFrontend& fe;
    Form& form;
    std::string name = form.Name();

    FormWindow& Window() const { return fe.WindowOf(form); }
    QWidget* WidgetOf(const Control& c) const { return Window().WidgetOf(c); }

    // The screen takes the user's input; a click that opened a dialog over it (a calendar, a
    // finder) has the dialog closed again.
    bool Usable() {
        for (int i = 0; i < 5 && kit.app.ActiveForm() && kit.app.ActiveForm() != &form; ++i) {
            Form* other = kit.app.ActiveForm();
            if (other->Name() == "Form8" || other->Name() == name) break;
            fe.Dispatch([other] { other->Unload(); });
        }
        return kit.app.FindForm(name) == &form && !form.IsUnloaded() && form.AcceptsInput() &&
               kit.app.ActiveForm() == &form;
    }

    // A left click where a person clicks the control: into the text of an entry field (the
    // first part of a date), onto a button.
    void Click(const Control& c) const {
        QWidget* w = WidgetOf(c);
        QPoint at = w->rect().center();
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
            w = combo->lineEdit();
            at = w->rect().center();
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            QLineEdit* line = date->findChild<QLineEdit*>();
            w = line;
            at = QPoint(line->contentsRect().left() + line->textMargins().left() + 4,
                        line->height() / 2);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            w = plain->viewport();
            at = w->rect().center();
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

    // Keys go where the keyboard is: to the focused widget of the screen's window, or to the
    // window itself when none of its widgets has the focus.
    QWidget* KeyTarget() const {
        QWidget* focused = Window().focusWidget();
        return focused ? focused : &Window();
    }
    // A Turkish letter comes as the keyboard gives it: a key with its text.
    void Type(const QString& text) const {
        QWidget* focused = KeyTarget();
        ASSERT_NE(focused, nullptr);
        for (const QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(focused, static_cast<char>(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        }
    }
    void Key(Qt::Key key) const {
        QWidget* focused = KeyTarget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
    }
    bool Focused(const Control& c) const {
        QWidget* focused = QApplication::focusWidget();
        QWidget* w = WidgetOf(c);
        return form.ActiveControl() == &c && focused && (focused == w || w->isAncestorOf(focused));
    }

    // Click a field, type, click the next: the typing lands where the caret is shown.
    void EntryFields() {
        std::vector<Control*> fields;
        for (Control* c : form.Controls())
            if (IsEntryField(*c) && c->CanFocus() && WidgetOf(*c)->isVisible()) fields.push_back(c);
        Control* before = nullptr;
        for (Control* c : fields) {
            if (!Usable()) return;  // the screen closed itself
            SCOPED_TRACE(c->DisplayName());
            if (!c->CanFocus()) continue;  // the field before turned it off
            Click(*c);
            if (!Usable()) {
                before = nullptr;
                continue;
            }
            // What the click set off may change the field before (a date box filled with today
            // fills another); the typing must not.
            const std::string left = before ? TextOf(*before) : "";
            EXPECT_TRUE(Focused(*c))
                << "the click left the focus on "
                << (form.ActiveControl() ? form.ActiveControl()->DisplayName() : "nothing");
            const QString typed = TypedInto(*c);
            Type(typed);
            if (before) {
                EXPECT_EQ(TextOf(*before), left) << "typing went into " << before->Name();
            }
            if (auto* date = dynamic_cast<DatePicker*>(c)) {
                Key(Qt::Key_Tab);  // a part typed alone counts when the picker is left
                const auto& v = date->Value();
                EXPECT_EQ(date->Format() == DateFormat::Time ? v.hour : v.day, 12)
                    << "the date typed after a click did not count";
            }
            before = Usable() ? c : nullptr;
        }
    }

    // The text an entry field shows.
    QLineEdit* LineOf(const Control& c) const {
        QWidget* w = WidgetOf(c);
        auto* line = qobject_cast<QLineEdit*>(w);
        return line ? line : w->findChild<QLineEdit*>();
    }
    std::string Showing(const Control& c) const { return LineOf(c)->text().toStdString(); }

    // A click into the text of an entry field, on the character at `index`.
    void ClickAtCharacter(const Control& c, int index) const {
        QLineEdit* line = LineOf(c);
        const QString text = line->text();
        const QFontMetrics fm = line->fontMetrics();
        const QMargins margins = line->textMargins();
        const QRect r = line->contentsRect().adjusted(margins.left(), 0, -margins.right(), 0);
        const int width = fm.horizontalAdvance(text);
        int left = r.left() + 2;  // the edit's own margin
        if (line->alignment() & Qt::AlignHCenter)
            left = r.left() + (r.width() - width) / 2;
        else if (line->alignment() & Qt::AlignRight)
            left = r.right() - 2 - width;
        const int x = index < text.size() ? left + fm.horizontalAdvance(text.left(index)) +
                                                fm.horizontalAdvance(text.at(index)) / 2
                                          : left + width + 2;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    }

    // The messages shown since the last look.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        while (auto m = kit.PopMessage()) texts.push_back(m->text);
        return texts;
    }
    static bool Told(const std::vector<std::string>& texts, std::string_view start) {
        for (const std::string& t : texts)
            if (t.rfind(start, 0) == 0) return true;
        return false;
    }

    // A date picker: a whole date typed after a click into each of its parts is that date, and
    // the picker shows what the screen holds; an impossible one is refused with a message, the
    // value stays and so does the focus. True when every case ran.
    bool PickerTakesWholeDates(DatePicker& p) {
        const DateTime start = DateTime::Date(2026, 6, 15);
        for (const Part& part : kParts) {
            for (const char* typed : kWholeDates) {
                SCOPED_TRACE(std::string(part.name) + " " + typed);
                fe.Dispatch([&] { p.SetValue(start); });
                ClickAtCharacter(p, part.character);
                if (!Usable() || !Focused(p)) return false;
                Type(QString::fromLatin1(typed));
                Key(Qt::Key_Tab);
                EXPECT_EQ(Shown(p.Value()), Shown(kTypedDate));
                EXPECT_EQ(Showing(p), Shown(p.Value()));
                Messages();
            }
        }
        for (const char* typed : kImpossibleDates) {
            SCOPED_TRACE(typed);
            fe.Dispatch([&] { p.SetValue(start); });
            Messages();
            ClickAtCharacter(p, 4);
            if (!Usable() || !Focused(p)) return false;
            Type(QString::fromLatin1(typed));
            // Refused with its year's last digit, or when the picker is left.
            std::vector<std::string> told = Messages();
            if (told.empty()) {
                Key(Qt::Key_Tab);
                told = Messages();
            }
            EXPECT_TRUE(Told(told, "Girilen Tarih Geçersiz"));
            EXPECT_EQ(Shown(p.Value()), Shown(start));
            EXPECT_EQ(Showing(p), Shown(start));
            EXPECT_TRUE(Focused(p)) << "the refused date let the focus go";
        }
        return true;
    }

    // A date box: a whole date typed after a click into each of its parts is that date, and so is
    // one typed after a click into it empty (which may fill it with today, selected); Enter
    // refuses an impossible one with the box's message and keeps it for correction.
    bool TextBoxTakesWholeDates(TextBox& t) {
        for (const Part& part : kParts) {
            for (const char* typed : kWholeDates) {
                SCOPED_TRACE(std::string(part.name) + " " + typed);
                fe.Dispatch([&] { t.SetText("15.06.2026"); });
                ClickAtCharacter(t, part.character);
                if (!Usable() || !Focused(t)) return false;
                Type(QString::fromLatin1(typed));
                Key(Qt::Key_Tab);
                EXPECT_EQ(t.Text(), Shown(kTypedDate));
                EXPECT_EQ(Showing(t), t.Text());
                Messages();
            }
        }
        for (const char* typed : kWholeDates) {
            SCOPED_TRACE(std::string("empty ") + typed);
            fe.Dispatch([&] { t.SetText(""); });
            ClickAtCharacter(t, 0);
            if (!Usable() || !Focused(t)) return false;
            // A date the click filled in is selected, so that typing replaces it.
            if (!t.Text().empty()) {
                EXPECT_EQ(t.SelLength(), t.TextLength()) << "the date the click filled in";
                EXPECT_EQ(LineOf(t)->selectedText().toStdString(), t.Text());
            }
            Type(QString::fromLatin1(typed));
            Key(Qt::Key_Tab);
            EXPECT_EQ(t.Text(), Shown(kTypedDate)) << "a date the click filled in was not replaced";
            Messages();
        }
        for (const char* typed : kImpossibleDates) {
            SCOPED_TRACE(typed);
            fe.Dispatch([&] { t.SetText(""); });
            ClickAtCharacter(t, 0);
            if (!Usable() || !Focused(t)) return false;
            fe.Dispatch([&] { t.SetText(""); });  // what the click filled in
            Messages();
            Type(QString::fromLatin1(typed));
            Key(Qt::Key_Return);
            EXPECT_EQ(Messages().size(), 1u) << "the impossible date was not refused";
            EXPECT_EQ(t.Text(), typed);
            EXPECT_TRUE(Focused(t)) << "the refused date let the focus go";
        }
        fe.Dispatch([&] { t.SetText(""); });
        return true;
    }

    // Every date box of the screen; the number of those whose every case ran.
    int DateBoxesTakeWholeDates() {
        int reached = 0;
        for (Control* c : DateBoxes(form)) {
            SCOPED_TRACE(c->DisplayName());
            if (!Usable() || !c->CanFocus() || !WidgetOf(*c)->isVisible()) continue;
            auto* picker = dynamic_cast<DatePicker*>(c);
            if (picker ? PickerTakesWholeDates(*picker)
                       : TextBoxTakesWholeDates(static_cast<TextBox&>(*c)))
                ++reached;
        }
        return reached;
    }

    // Every option group: Down chooses another option of the group, Up the first again, Space the
    // focused one.
    void OptionGroups() {
        std::map<const Control*, std::vector<OptionButton*>> groups;
        for (Control* c : form.Controls())
            if (c->Kind() == ControlKind::OptionButton && c->CanFocus() &&
                WidgetOf(*c)->isVisible())
                groups[c->Container()].push_back(static_cast<OptionButton*>(c));
        for (auto& [box, group] : groups) {
            if (group.size() < 2 || !Usable()) continue;
            OptionButton& first = *group.front();
            SCOPED_TRACE(first.DisplayName());
            if (!first.CanFocus()) continue;
            Click(first);
            if (!Usable()) continue;
            if (!first.Value() || !Focused(first))
                continue;  // its click moved on (a screen's choice)
            Key(Qt::Key_Down);
            if (!Usable()) continue;
            EXPECT_FALSE(first.Value()) << "Down left the choice";
            const auto* chosen = static_cast<const Control*>(form.ActiveControl());
            if (!chosen || chosen->Kind() != ControlKind::OptionButton ||
                chosen->Container() != box)
                continue;  // the choice moved the focus on (the screen's own)
            EXPECT_TRUE(static_cast<const OptionButton*>(chosen)->Value());
            Key(Qt::Key_Up);
            if (!Usable()) continue;
            EXPECT_TRUE(first.Value()) << "Up did not choose the first again";
            // One tab stop: Tab leaves the group from its chosen option, Shift+Tab comes back to
            // that option.
            if (Focused(first)) {
                Key(Qt::Key_Tab);
                if (!Usable()) continue;
                const Control* next = form.ActiveControl();
                EXPECT_FALSE(next != &first && next && next->Kind() == ControlKind::OptionButton &&
                             next->Container() == box)
                    << "Tab went on to " << next->DisplayName() << " of the same group";
                if (next != &first) {
                    QTest::keyClick(KeyTarget(), Qt::Key_Tab, Qt::ShiftModifier);
                    if (!Usable()) continue;
                    EXPECT_EQ(form.ActiveControl(), &first) << "Shift+Tab missed the group";
                }
            }
            // Space chooses the focused option.
            Control* second = const_cast<Control*>(chosen);
            fe.Dispatch([second] { second->SetFocus(); });
            if (!Focused(*second)) continue;
            Key(Qt::Key_Space);
            if (!Usable()) continue;
            EXPECT_TRUE(static_cast<OptionButton*>(second)->Value()) << "Space did not choose";
        }
    }

    // A disabled screen draws every caption grey: none keeps a colour of its own.
    void DisabledCaptions() {
        if (!Usable()) return;
        fe.Dispatch([this] { form.SetEnabled(false); });
        const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        for (Control* c : form.Controls()) {
            const ControlKind k = c->Kind();
            if (k != ControlKind::Label && k != ControlKind::Frame && k != ControlKind::CheckBox &&
                k != ControlKind::OptionButton)
                continue;
            QWidget* w = WidgetOf(*c);
            if (!w || !w->isVisible()) continue;
            SCOPED_TRACE(c->DisplayName());
            EXPECT_FALSE(w->isEnabled());
            EXPECT_EQ(w->palette().color(QPalette::Disabled, w->foregroundRole()), grey);
        }
        fe.Dispatch([this] { form.SetEnabled(true); });
    }

    // A label of its own colours inside a frame that the screen disables (a warning on a record
    // that a technician may only look at) stays readable: it keeps its colours there. The number
    // of such labels.
    int ColouredLabelsInDisabledFrames() {
        if (!Usable()) return 0;
        int seen = 0;
        for (Control* c : form.Controls()) {
            Control* frame = c->Container();
            const bool ownFore = !forms::IsSystemColor(c->ForeColor());
            const bool ownBack = !forms::IsSystemColor(c->BackColor());
            if (c->Kind() != ControlKind::Label || !frame || !c->Enabled() ||
                (!ownFore && !ownBack))
                continue;
            SCOPED_TRACE(c->DisplayName());
            QWidget* w = WidgetOf(*c);
            const bool was = frame->Enabled();
            fe.Dispatch([frame] { frame->SetEnabled(false); });
            EXPECT_FALSE(w->isEnabled());
            const QPalette pal = w->palette();
            if (ownFore) {
                EXPECT_EQ(pal.color(QPalette::Disabled, w->foregroundRole()),
                          ToQColor(c->ForeColor()));
            }
            if (ownBack) {
                EXPECT_EQ(pal.color(QPalette::Disabled, w->backgroundRole()),
                          ToQColor(c->BackColor()));
            }
            fe.Dispatch([frame, was] { frame->SetEnabled(was); });
            ++seen;
        }
        return seen;
    }

    // Escape at the window closes a screen that closes with it, and leaves any other open.
    void Escape() {
        if (!Usable()) return;
        const bool closes = form.ClosesWithEscape();
        // Qt gave the activation away while the screen was disabled.
        ASSERT_TRUE(Activate(Window()));
        Key(Qt::Key_Escape);
        kit.app.ProcessPending();
        EXPECT_EQ(kit.app.FindForm(name) == nullptr, closes);
    }
};

// Every screen the program registers and builds.
std::vector<std::string> Screens(forms::App& app) {
    const program::ScreenRegistry& registry = program::ScreenRegistry::Of(app);
    std::vector<std::string> names;
    for (const std::string& name : registry.Names())
        if (registry.Built(name)) names.push_back(name);
    return names;
}

// Screens that take no input: the main screen, under every other one while the sweep runs, and
// the web upload run, which works on its own in a window shown without taking the keys.
const std::set<std::string> kTakesNoInput{"Form8", "frmwebkaydet"};

// A screen that saves a date box: what else it needs, the button that saves, and the stored date.
struct DateSave {
    const char* screen;
    const char* box;
    std::function<void(Form&)> fill;  // the rest of what the save needs
    const char* button;
    std::string stored;  // a query whose first field is the date stored last
    // What the save goes on with once the screen closed (a dialog's date saved by its opener).
    std::function<void(forms::App&)> then = {};
};

template <class C>
C& Find(Form& f, const char* name) {
    return dynamic_cast<C&>(*f.FindControl(name));
}

// A cash book entry: the first type and payment kind, and an amount.
void CashEntry(Form& f) {
    Find<ComboBox>(f, "Combo1").SetListIndex(0);
    Find<ComboBox>(f, "Combo2").SetListIndex(0);
    Find<TextBox>(f, "M1").SetText("50");
}

// The record screen's device, which its save needs.
void DeviceFill(Form& f) {
    Find<ComboBox>(f, "Combo4").SetText("BULAŞIK MAKİNESİ");
    Find<ComboBox>(f, "Combo3").SetText("BEKO");
    Find<ComboBox>(f, "Combo2").SetText("WMB 71443");
}

// The record screen's device, repair and technician.
void RecordFill(Form& f) {
    DeviceFill(f);
    Find<TextBox>(f, "Text10").SetText("KART DEĞİŞTİ");
    Find<ComboBox>(f, "Combo9").SetText("ALİ");
    Find<ComboBox>(f, "Combo11").SetText("ONARILDI");
}

// The record screen's save, once the dialog over it closed.
void SaveRecord(forms::App& app) {
    if (Form* record = app.FindForm("Form7"); record && record->Enabled()) {
        DeviceFill(*record);
        Find<forms::CommandButton>(*record, "Command1").UserClick();
    }
}

// An invoice of the stock invoice screens with the line that `line` fills, added.
std::function<void(Form&)> InvoiceFill(const char* number, std::function<void(Form&)> line) {
    return [number, line](Form& f) {
        Find<ComboBox>(f, "Combo1").SetText("AYDIN LTD");
        Find<TextBox>(f, "Text2").SetText(number);
        line(f);
        Find<forms::CommandButton>(f, "Command2").UserClick();
    };
}

std::vector<DateSave> DateSaves(int record, int sentRecord) {
    const std::string kasa = "SELECT kasatarih FROM Kasa ORDER BY kasaid DESC";
    const std::string kayit = " FROM Kayit WHERE Kayitno = " + std::to_string(record);
    const std::string sent = " FROM Kayit WHERE Kayitno = " + std::to_string(sentRecord);
    const std::string invoice = "SELECT asfatfattar FROM ASFATURA ORDER BY asfatid DESC";
    return {
        {"Form170", "DT1", CashEntry, "Command1", kasa},
        {"Form17", "DT1", CashEntry, "Command1", kasa},
        {"Form171", "DT1", CashEntry, "Command1",
         "SELECT kasatarih FROM Kasa WHERE kasabilgi = 'DÜZELTİLECEK'"},
        {"Form219", "DT1", [](Form& f) { Find<TextBox>(f, "M1").SetText("100"); }, "Command1",
         kasa},
        {"Form218", "DT1", [](Form& f) { Find<TextBox>(f, "M1").SetText("100"); }, "Command1",
         kasa},
        {"Form72", "DT1", [](Form& f) { Find<TextBox>(f, "M2").SetText("10"); }, "Command21", kasa},
        {"Form23", "DT1",
         [](Form& f) {
             Find<ComboBox>(f, "Combo1").SetListIndex(0);
             Find<TextBox>(f, "M2").SetText("50");
         },
         "Command1", "SELECT chtarih FROM carihesap ORDER BY chkn DESC"},
        {"firmacarifrm2", "DT1",
         [](Form& f) {
             Find<ComboBox>(f, "Combo1").SetText("BETA AŞ");
             Find<OptionButton>(f, "Option2").SetValue(true);
             Find<TextBox>(f, "Text1").SetText("S-1");
             Find<TextBox>(f, "M1").SetText("250");
         },
         "Command1", "SELECT fcfattarih FROM tblfirmacari ORDER BY fcid DESC"},
        {"firmacarifrm3", "DT1", [](Form&) {}, "Command1",
         "SELECT fcfattarih FROM tblfirmacari WHERE fcfatno = 'A-1'"},
        {"Form206", "DT1",
         InvoiceFill("AF-1",
                     [](Form& f) {
                         Find<TextBox>(f, "Text4").SetText("K1");
                         Find<TextBox>(f, "Text5").SetText("KABLO");
                         Find<TextBox>(f, "Text6").SetText("1");
                         for (const char* price : {"M1", "M2", "M3"})
                             Find<TextBox>(f, price).SetText("10");
                     }),
         "Command1", invoice},
        {"Form207", "DT1",
         InvoiceFill("SF-1",
                     [](Form& f) {
                         Find<forms::CommandButton>(f, "Command4").UserClick();
                         if (Form* parts = f.app().FindForm("Form209"))
                             Find<forms::FlexGrid>(*parts, "Grid1").UserDblClickCell(1, 1);
                         Find<TextBox>(f, "Text6").SetText("1");
                         Find<TextBox>(f, "M5").SetText("10");
                     }),
         "Command1", invoice},
        {"Form1", "Text24",
         [](Form& f) {
             Find<TextBox>(f, "Text2").SetText("AYŞE KAYA");
             Find<TextBox>(f, "Text33").SetText("0532 111 22 33");
             Find<ComboBox>(f, "Combo4").SetText("BULAŞIK MAKİNESİ");
             Find<ComboBox>(f, "Combo3").SetText("BEKO");
             Find<ComboBox>(f, "Combo2").SetText("WMB 71443");
             Find<TextBox>(f, "Text1").SetText("SN123");
             Find<TextBox>(f, "Text8").SetText("GÖRÜNTÜ YOK");
         },
         "Command1", "SELECT sataltar FROM Kayit ORDER BY Kayitno DESC"},
        {"Form7", "Text21", RecordFill, "Command1", "SELECT Geltar" + kayit},
        {"Form7", "Text24", RecordFill, "Command1", "SELECT sataltar" + kayit},
        {"Form7", "Text36", RecordFill, "Command1", "SELECT Onarbittar" + kayit},
        {"Form7", "Text35", RecordFill, "Command1", "SELECT Teslimtar" + kayit},
        {"Form79", "Text42", [](Form&) {}, "Command2", "SELECT Sergontar" + sent, SaveRecord},
        {"Form79", "Text43", [](Form&) {}, "Command2", "SELECT Sergeltar" + sent, SaveRecord},
    };
}

// Date boxes that no save stores. Every other date box has its row in DateSaves.
const std::set<std::string> kDatesNotStored{
    // The days a list or a report covers.
    "Form39.DT1",
    "Form39.DT2",
    "firmacarifrm1.DT1",
    "firmacarifrm1.DT2",
    "Form144.DT1",
    "Form145.DT2",
    "Form145.DT3",
    "Form146.DT1",
    "Form146.DT2",
    "Form148.DT1",
    "Form148.DT2",
    "Form151.DT1",
    "Form151.DT2",
    "Form205.DT1",
    "Form205.DT2",
    "Form3.DT2",
    "Form3.DT3",
    "frmsmsrapor.DT1",
    "frmsmsrapor.DT2",
    // The invoice's dates, printed on it.
    "faturafrm2.DT1",
    "faturafrm2.DT3",
    // A note's day shown beside it: the save stamps the note with the moment it is saved.
    "Form71.DT1",
};

// The date boxes of the screens, each as "screen.box".
std::string BoxKey(const Form& form, const Control& box) {
    return form.Name() + "." + box.DisplayName();
}

// The program folder of the sweep, signed in, with the main screen's lists loaded before any
// window is made.
struct SweepFolder {
    SweepFolder() {
        folder.Install(kit.app);
        // An item in every pick-list, so that the editable combo boxes hold items.
        folder.Exec(
            "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('2', 'ALİ'), ('3', 'BEKO'), "
            "('4', 'MERKEZ SERVİS'), ('5', 'ONARILDI'), ('6', 'BULAŞIK MAKİNESİ'), "
            "('7', 'TEKNOSA'), ('8', 'SATIŞ'), ('9', 'KİRA'), ('12', 'ARANDI'), ('13', 'MERKEZ');");
        folder.Exec("INSERT INTO Model (Marka, Model) VALUES ('BEKO', 'WMB 71443');");
        folder.Exec("INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S', 'ARI TİCARET');");
        // A dealer's record with a fee to pay: the record screen and the dealer payment open on
        // it. A part, and a firm's invoice, for the screens that open on one.
        record = record::testing::AddIntakeRecord(
            folder, "Gelyer = 'ARI TİCARET', toplam = 100, kalan = 100");
        sentRecord = record::testing::AddIntakeRecord(
            folder,
            "Durumu = 'SERVİSİNE GÖNDERİLDİ', Gonyer = 'MERKEZ SERVİS', Sergontar = '2024-03-14'");
        // An income of this month, which the income screen lists to be edited.
        const forms::DateTime today = kit.app.Now();
        folder.Exec(
            "INSERT INTO Kasa (kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, kasauser, "
            "kasabilgi) VALUES ('GELIR', 'KİRA', 'P', 80, '" +
            std::to_string(today.year) + "-" + (today.month < 10 ? "0" : "") +
            std::to_string(today.month) + "-01', 'AHMET', 'DÜZELTİLECEK');");
        folder.Exec(
            "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, parbayifiyat, parsatfiyat, "
            "paradet, parkutu) VALUES ('P1', 'KART', 4, 8, 10, 5, 'A1');");
        folder.Exec(
            "INSERT INTO tblfirmacari (fcfirma, fcfattipi, fcfattarih, fcfatno, fcfattoplam, "
            "fcfatbilgi, fcekleyen, fcektarih) VALUES ('AYDIN LTD', 'ALIS', '2024-03-05', 'A-1', "
            "1000, 'NOT', 'AHMET', '2024-03-05');");
        testing::ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        // The main screen's load of the pick-lists, which the screens copy.
        forms::Timer& load = kit.app.Screen<shell::Form8>().Timer2;
        load.SetInterval(250);
        load.SetEnabled(true);
        kit.Advance(1000);
    }

    forms::testing::ScreenTestKit kit;
    testing::ProgramFolder folder;
    int record = 0;
    int sentRecord = 0;  // a record at an outside service
};

// Screens that open on a row of the screen that opens them: brought up as that screen does.
struct Opening {
    const char* opener;
    std::function<void(Form&)> act;
};
const std::map<std::string, Opening> kOpenings{
    {"Form171",
     {"Form170", [](Form& f) { Find<forms::FlexGrid>(f, "Grid1").UserDblClickCell(1, 3); }}},
    {"Form72", {"Form7", [](Form& f) { Find<forms::CommandButton>(f, "Command21").UserClick(); }}},
    {"Form79", {"Form7", [](Form& f) { Find<forms::CommandButton>(f, "Command33").UserClick(); }}},
    {"firmacarifrm2",
     {"firmacarifrm1", [](Form& f) { Find<forms::CommandButton>(f, "Command1").UserClick(); }}},
    {"firmacarifrm3",
     {"firmacarifrm1", [](Form& f) { Find<forms::FlexGrid>(f, "Grid1").UserDblClickCell(1, 1); }}},
    {"Form202",
     {"Form20", [](Form& f) { Find<forms::FlexGrid>(f, "Grid1").UserDblClickCell(1, 1); }}},
    {"Form203",
     {"Form20",
      [](Form& f) {
          Find<forms::FlexGrid>(f, "Grid1").UserClickCell(1, 1);
          Find<forms::CommandButton>(f, "Command26").UserClick();
      }}},
    {"Form204",
     {"Form20",
      [](Form& f) {
          Find<forms::FlexGrid>(f, "Grid1").UserClickCell(1, 1);
          Find<forms::CommandButton>(f, "Command27").UserClick();
      }}},
};

class InputSweepTest : public ::testing::Test, protected SweepFolder {
  protected:
    InputSweepTest() { fe.quitWhenEmpty = false; }

    // Loads and shows a screen as the program opens it (the record screen on the record, the
    // outside service's dialog over the record at an outside service), lets
    // what it starts with its timers run, and activates its window; nullptr when it closed itself.
    Form* Open(const std::string& name) {
        const auto opening = kOpenings.find(name);
        const std::string first = opening == kOpenings.end() ? name : opening->second.opener;
        fe.Dispatch([&] {
            if (first == "Form7") {
                const int number = name == "Form79" ? sentRecord : record;
                record::OpenRecordScreen(kit.app, program::RecordNumber(number), "");
            } else {
                program::ScreenRegistry::Of(kit.app).Load(kit.app, first)->Show();
            }
        });
        fe.Dispatch([&] { kit.Advance(1000); });
        if (Form* opener = kit.app.FindForm(first); opener && first != name) {
            fe.Dispatch([&] { opening->second.act(*opener); });
            fe.Dispatch([&] { kit.Advance(1000); });
        }
        Form* form = kit.app.FindForm(name);
        if (form && form->Visible() && !form->ShowsWithoutActivating()) {
            FormWindow& window = fe.WindowOf(*form);
            EXPECT_TRUE(Activate(window));
        }
        return form;
    }

    // Every screen but the main one goes again.
    void CloseAll() {
        for (Form* f : kit.app.LoadedForms())
            if (f->Name() != "Form8") fe.Dispatch([f] { f->Unload(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    QtFrontend fe{kit.app};
};

TEST_F(InputSweepTest, EveryScreenTakesTheMouseAndTheKeysWhereThePersonPutsThem) {
    const std::vector<std::string> screens = Screens(kit.app);
    std::vector<std::string> missed;
    std::set<std::string> dateBoxes;
    int boxes = 0;
    int boxesReached = 0;
    int labels = 0;
    for (const std::string& name : screens) {
        if (name == "Form8") continue;
        SCOPED_TRACE(name);
        Form* form = Open(name);
        if (!form) {
            missed.push_back(name + " (closed itself)");
            continue;
        }
        Sweep sweep{kit, fe, *form};
        const int held = static_cast<int>(DateBoxes(*form).size());
        boxes += held;
        for (const Control* box : DateBoxes(*form)) dateBoxes.insert(BoxKey(*form, *box));
        if (sweep.Usable()) {
            sweep.EntryFields();
            const int reached = sweep.DateBoxesTakeWholeDates();
            boxesReached += reached;
            if (reached < held) missed.push_back(name + " (a date box)");
            sweep.OptionGroups();
            sweep.DisabledCaptions();
            labels += sweep.ColouredLabelsInDisabledFrames();
            sweep.Escape();
        } else if (!kTakesNoInput.count(name)) {
            missed.push_back(name + " (takes no input)");
        }
        CloseAll();
    }
    // The sweep reached every screen the program registers and every date box they hold.
    EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
    EXPECT_EQ(boxesReached, boxes);
    // Every date box is stored by a save of the table of dated saves, or is named as one that
    // no save stores; and each of those names a date box of the screens.
    std::set<std::string> stored;
    for (const DateSave& save : DateSaves(record, sentRecord))
        stored.insert(std::string(save.screen) + "." + save.box);
    for (const std::string& box : dateBoxes) {
        EXPECT_TRUE(stored.contains(box) || kDatesNotStored.contains(box))
            << box << " is a date box without a row in the dated saves";
    }
    for (const std::set<std::string>* named :
         std::initializer_list<const std::set<std::string>*>{&stored, &kDatesNotStored})
        for (const std::string& box : *named) {
            EXPECT_TRUE(dateBoxes.contains(box)) << box << " is no date box of a screen";
        }
    EXPECT_GE(labels, 5) << "the coloured labels of the screens were not found";
}

// A date typed into a screen's date box after a click into its month, as people type it, is the
// date the screen saves; an impossible one left in a date box is refused by the save, which
// stores nothing.
TEST_F(InputSweepTest, TheDateTypedIsTheDateStored) {
    for (const DateSave& save : DateSaves(record, sentRecord)) {
        SCOPED_TRACE(std::string(save.screen) + " " + save.box);
        auto stored = [&] {
            db::Recordset rs = folder.Main().OpenRecordset(save.stored);
            return rs.Eof() || rs.IsNull(0) ? std::string() : rs.Text(0);
        };
        // The screen opened afresh, the date typed into its box after a click into the month,
        // the rest filled in and the save pressed (and carried on by the opener once the screen
        // closed); false when the box could not be typed into.
        auto saveTyped = [&](const char* typed) {
            CloseAll();
            Form* form = Open(save.screen);
            if (!form) {
                ADD_FAILURE() << "the screen did not open";
                return false;
            }
            Sweep sweep{kit, fe, *form};
            if (!sweep.Usable()) {
                ADD_FAILURE() << "the screen takes no input";
                return false;
            }
            Control& box = *form->FindControl(save.box);
            Control& button = *form->FindControl(save.button);
            // The window as the user has it: in front, taking the keys (the main screen shown
            // again as the screen before closed may take the activation back meanwhile).
            for (int i = 0; i < 5 && QApplication::activeWindow() != &sweep.Window(); ++i) {
                if (!Activate(sweep.Window())) break;
                QTest::qWait(20);
            }
            sweep.ClickAtCharacter(box, 4);
            if (!sweep.Focused(box)) {
                ADD_FAILURE() << "the click left the focus on "
                              << (form->ActiveControl() ? form->ActiveControl()->DisplayName()
                                                        : "nothing");
                return false;
            }
            sweep.Type(QString::fromLatin1(typed));
            sweep.Key(Qt::Key_Tab);
            sweep.Messages();
            fe.Dispatch([&] {
                save.fill(*form);
                button.UserClick();
                if (save.then && form->IsUnloaded()) save.then(kit.app);
            });
            return true;
        };
        auto told = [&] {
            std::vector<std::string> texts;
            while (auto m = kit.PopMessage()) texts.push_back(m->text);
            return texts;
        };
        Form* form = Open(save.screen);
        ASSERT_NE(form, nullptr);
        if (dynamic_cast<TextBox*>(form->FindControl(save.box))) {
            // A date box leaves a text that is no date to the save, which refuses it.
            const std::string before = stored();
            if (saveTyped("31.02.2026")) {
                EXPECT_FALSE(told().empty()) << "the save took an impossible date";
                EXPECT_EQ(stored(), before);
            }
        }
        if (saveTyped("21.03.2025")) {
            EXPECT_EQ(stored(), "21.03.2025") << ::testing::PrintToString(told());
        }
        CloseAll();
    }
}

}  // namespace
}  // namespace kavorin::qt
