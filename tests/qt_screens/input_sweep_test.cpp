// Every screen of the program in its Qt window, used with the mouse and the keys mixed as a
// person works: each entry field (text box, masked box, editable combo box, date picker) is
// clicked and typed into in the order of the screen's table, and the characters must land in
// the field clicked last, none in the one before; a date typed after a click counts; every option
// group moves with the arrow keys and takes Space; Escape closes the screens that close with it;
// and a disabled screen greys every caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtFrontend.h"
#include "program/ScreenRegistry.h"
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
using forms::Form;
using forms::OptionButton;
using forms::TextBox;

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
            const std::string left = before ? TextOf(*before) : "";
            Click(*c);
            if (!Usable()) {
                before = nullptr;
                continue;
            }
            EXPECT_TRUE(Focused(*c))
                << "the click left the focus on "
                << (form.ActiveControl() ? form.ActiveControl()->DisplayName() : "nothing");
            const QString typed = TypedInto(*c);
            Type(typed);
            if (before) {
                EXPECT_EQ(TextOf(*before), left) << "typing went into " << before->Name();
            }
            if (auto* date = dynamic_cast<DatePicker*>(c)) {
                const auto& v = date->Value();
                EXPECT_EQ(date->Format() == DateFormat::Time ? v.hour : v.day, 12)
                    << "the date typed after a click did not count";
            }
            before = Usable() ? c : nullptr;
        }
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

    // Escape at the window closes a screen that closes with it, and leaves any other open.
    void Escape() {
        if (!Usable()) return;
        const bool closes = form.ClosesWithEscape();
        Window().activateWindow();  // Qt gave the activation away while the screen was disabled
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        Key(Qt::Key_Escape);
        kit.app.ProcessPending();
        EXPECT_EQ(kit.app.FindForm(name) == nullptr, closes);
    }
};

std::vector<std::string> Screens() {
    std::vector<std::string> names;
    for (const auto& row : shell::ProgramScreens())
        if (row.load) names.emplace_back(row.name);
    return names;
}

TEST(InputSweep, EveryScreenTakesTheMouseAndTheKeysWhereThePersonPutsThem) {
    forms::testing::ScreenTestKit kit;
    testing::ProgramFolder folder;
    folder.Install(kit.app);
    // An item in every pick-list, so that the editable combo boxes hold items.
    folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('2', 'ALİ'), ('3', 'BEKO'), "
        "('4', 'MERKEZ SERVİS'), ('5', 'ONARILDI'), ('6', 'BULAŞIK MAKİNESİ'), "
        "('7', 'TEKNOSA'), ('8', 'SATIŞ'), ('9', 'KİRA'), ('12', 'ARANDI'), ('13', 'MERKEZ');");
    folder.Exec("INSERT INTO Model (Marka, Model) VALUES ('BEKO', 'WMB 71443');");
    folder.Exec("INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S', 'ARI TİCARET');");
    testing::ProgramFolder::SignIn(kit.app, "AHMET");
    shell::RegisterScreens(kit.app);
    // The main screen's load of the pick-lists, which the screens copy.
    forms::Timer& load = kit.app.Screen<shell::Form8>().Timer2;
    load.SetInterval(250);
    load.SetEnabled(true);
    kit.Advance(250);
    QtFrontend fe(kit.app);
    fe.quitWhenEmpty = false;
    for (const std::string& name : Screens()) {
        if (name == "Form8") continue;
        SCOPED_TRACE(name);
        Form* form = nullptr;
        fe.Dispatch([&] {
            form = program::ScreenRegistry::Of(kit.app).Load(kit.app, name);
            form->Show();
        });
        // What the screen starts with its timers (the intake fills its lists so) has run.
        fe.Dispatch([&] { kit.Advance(1000); });
        form = kit.app.FindForm(name);  // it may have closed itself
        if (!form) continue;
        Sweep sweep{kit, fe, *form};
        if (sweep.Usable()) {
            FormWindow& window = fe.WindowOf(*form);
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            sweep.EntryFields();
            sweep.OptionGroups();
            sweep.DisabledCaptions();
            sweep.Escape();
        }
        // Every screen but the main one goes again before the next.
        for (Form* f : kit.app.LoadedForms())
            if (f->Name() != "Form8") fe.Dispatch([f] { f->Unload(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace kavorin::qt
