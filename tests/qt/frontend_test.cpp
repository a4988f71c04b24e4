// The Qt front end draws a screen of every control kind and hands the user's actions to it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <filesystem>
#include <optional>
#include <random>

#include "platform/db/DataControl.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/Looks.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFrontend.h"
#include "platform/qt/ScreenRender.h"
#include "platform/qt/WindowStyle.h"
#include "support/RunEngineSql.h"
#include "support/TestEngine.h"

namespace kavorin::qt {
namespace {

using namespace kavorin::forms;

class AllKinds : public Form {
  public:
    explicit AllKinds(App& app) : Form(app, "AllKinds") {
        SetCaption("Deneme Ekranı");
        SetClientSize(9600, 6600);
        SetBorderStyle(BorderStyle::FixedSingle);
        mnDosya.SetCaption("&Dosya");
        mnKapat.SetCaption("Kapat");
        mnKapat.SetParent(&mnDosya);

        Frame1.Move(120, 120, 4500, 2655);
        Frame1.SetCaption("MÜŞTERİ BİLGİLERİ");
        Label1.Move(120, 330, 1000, 255);
        Label1.SetCaption("Müş. Adı");
        Label1.SetContainer(Frame1);
        Text1.Move(1200, 300, 3120, 315);
        Text1.SetContainer(Frame1);
        Text1.SetMaxLength(20);
        Text1.SetBackColor(0x00C0FFFF);
        Label2.Move(120, 720, 1000, 255);
        Label2.SetCaption("Gsm No");
        Label2.SetContainer(Frame1);
        Text2.Move(1200, 690, 3120, 315);
        Text2.SetContainer(Frame1);
        Check1.Move(120, 1110, 2200, 255);
        Check1.SetCaption("Cihaz Kargo İle Geldi");
        Check1.SetContainer(Frame1);
        Option1.Move(120, 1440, 1900, 255);
        Option1.SetCaption("NORMAL SERVİS");
        Option1.SetContainer(Frame1);
        Option2.Move(2100, 1440, 1900, 255);
        Option2.SetCaption("DIŞ SERVİS");
        Option2.SetContainer(Frame1);
        Combo1.Move(120, 1800, 2200, 315);
        Combo1.SetContainer(Frame1);
        Combo1.SetStyle(ComboStyle::DropDownList);
        M1.Move(2460, 1800, 1860, 315);
        M1.SetContainer(Frame1);
        Text3.Move(120, 2220, 4200, 315);
        Text3.SetContainer(Frame1);
        Text3.SetMultiLine(true);

        Grid1.Move(4800, 120, 4680, 2655);
        Picture1.Move(120, 2900, 2400, 1500);
        Image1.Move(2640, 2900, 900, 900);
        Date1.Move(3660, 2900, 1500, 315);
        Time1.Move(3660, 3300, 1500, 315);
        Month1.Move(5280, 2900, 3000, 2400);
        Progress1.Move(120, 4560, 5040, 255);
        File1.Move(120, 4920, 2400, 1200);
        Chart1.Move(2640, 4920, 2520, 1200);
        Command1.Move(8400, 2900, 1080, 600);
        Command1.SetCaption("CİHAZI\rKAYDET");  // a carriage return alone breaks the line too
        Status1.Move(0, 6300, 9600, 300);

        Text1.KeyPress = [this](int& k) {
            if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';
            if (k == vbKeyReturn) {
                this->app().SendKey(vbKeyTab);
                k = 0;
            }
        };
        Command1.Click = [this] {
            ++clicks;
            answer = MsgBox("YENİ KAYIT\r\n\r\nKAYDEDİLSİNMİ ?", vbYesNo + vbQuestion, "KAYIT");
        };
        Grid1.DblClick = [this] { dblRow = Grid1.Row(); };
        // As a date box of the record screen: a click into it when empty fills a date.
        Text2.Click = [this] {
            if (Text2.Text().empty()) Text2.SetText("15.03.2024");
        };
        Timer1.OnTimer = [this] { ++ticks; };
    }
    void Form_Load() override {
        Combo1.AddItem("HEPSİ");
        Combo1.AddItem("TEKNİK SERVİSTE");
        Combo1.SetListIndex(0);
        M1.SetFormat("0.00");
        M1.SetText("12,5");
        Text3.SetText("ŞİKAYET:\r\nAÇILMIYOR");
        Grid1.BindTo(std::make_shared<TableSource>(
            std::vector<std::string>{"", "KAYIT NO", "ADI SOYADI", "DURUMU"},
            std::vector<std::vector<std::string>>{{"", "1", "AYŞE YILMAZ", "TEKNİK SERVİSTE"},
                                                  {"", "2", "ÇAĞRI ÖZ", "ONAY BEKLİYOR"},
                                                  {"", "3", "İSMAİL IŞIK", "TAMAMLANDI"}}));
        Grid1.SetColWidth(0, 0);
        Grid1.SetColWidth(1, 900);
        Grid1.SetColWidth(2, 1800);
        Grid1.SetColWidth(3, 1800);
        Grid1.SetRow(2);
        Grid1.SetCol(1);
        Grid1.SetCellBackColor(vbYellow);
        Picture1.SetBackColor(vbWhite);
        Picture1.Box(100, 100, 1500, 600, vbBlue, true);
        Picture1.SetCurrentX(100);
        Picture1.SetCurrentY(800);
        Picture1.Print("Örnek Etiket");
        Progress1.SetValue(40);
        Status1.SetPanelText(1, "15.03.2024");
        Status1.AddPanel("Kullanıcı: ALİ", 3000);
        Chart1.SetData({{"Oca", 4}, {"Şub", 7}, {"Mar", 2}});
        Timer1.SetInterval(50);
        Timer1.SetEnabled(true);
    }
    void MouseWheel(int keys, int rotation, int x, int y) override {
        wheel.push_back(rotation);
        if (Grid1.BoundsInForm().Contains(x, y))
            Grid1.SetTopRow(Grid1.TopRow() + (rotation < 0 ? 1 : -1));
    }

    Menu mnDosya{*this, "mnDosya"};
    Menu mnKapat{*this, "mnKapat"};
    Frame Frame1{*this, "Frame1"};
    Label Label1{*this, "Label1"};
    TextBox Text1{*this, "Text1"};
    Label Label2{*this, "Label2"};
    TextBox Text2{*this, "Text2"};
    CheckBox Check1{*this, "Check1"};
    OptionButton Option1{*this, "Option1"};
    OptionButton Option2{*this, "Option2"};
    ComboBox Combo1{*this, "Combo1"};
    MaskedBox M1{*this, "M1"};
    TextBox Text3{*this, "Text3"};
    FlexGrid Grid1{*this, "Grid1"};
    PictureBox Picture1{*this, "Picture1"};
    Image Image1{*this, "Image1"};
    DatePicker Date1{*this, "Date1"};
    TimePicker Time1{*this, "Time1"};
    MonthView Month1{*this, "Month1"};
    ProgressBar Progress1{*this, "Progress1"};
    FileListBox File1{*this, "File1"};
    Chart Chart1{*this, "Chart1"};
    CommandButton Command1{*this, "Command1"};
    StatusBar Status1{*this, "Status1"};
    Timer Timer1{*this, "Timer1"};

    int clicks = 0;
    int answer = 0;
    int dblRow = -1;
    int ticks = 0;
    std::vector<int> wheel;
};

// A screen centred by the desktop with a bar entry that acts on its own, and the dialog it
// places over itself from its own Left and Top.
class Opener : public Form {
  public:
    explicit Opener(App& app) : Form(app, "Opener") {
        SetClientSize(4800, 3000);
        SetStartUpPosition(StartPosition::CenterScreen);
        mnBul.SetCaption("&Bul");
        mnBul.Click = [this] {
            ++finds;
            Text1.SetFocus();
        };
        Text1.Move(120, 120, 2000, 315);
        Text2.Move(120, 600, 2000, 315);
    }
    Menu mnBul{*this, "mnBul"};
    TextBox Text1{*this, "Text1"};
    TextBox Text2{*this, "Text2"};
    int finds = 0;
};

class Placed : public Form {
  public:
    explicit Placed(App& app) : Form(app, "Placed") {
        SetClientSize(2400, 1200);
        SetStartUpPosition(StartPosition::Manual);
    }
};

// A finder: a dialog (no minimise button) with a search box, over the window that opens it.
class Finder : public Form {
  public:
    explicit Finder(App& app) : Form(app, "Finder") {
        SetClientSize(3000, 2000);
        SetMinButton(false);
        SetMaxButton(false);
        SetStartUpPosition(StartPosition::Manual);
        Text1.Move(120, 120, 2000, 315);
    }
    TextBox Text1{*this, "Text1"};
};

// The main screen's menu bar as the Turkish keyboard reaches it.
class MenuScreen : public Form {
  public:
    explicit MenuScreen(App& app) : Form(app, "MenuScreen") {
        SetClientSize(4800, 2000);
        mnIslem.SetCaption("&İşlemler");
        mnYedek.SetCaption("Yedek Cihaz İşlemleri");
        mnYedek.SetParent(&mnIslem);
        mnStok.SetCaption("&Stok Modülü");
        mnParca.SetCaption("Parça Girişi");
        mnParca.SetParent(&mnStok);
        Text1.Move(120, 120, 2000, 315);
    }
    Menu mnIslem{*this, "mnIslem"};
    Menu mnYedek{*this, "mnYedek"};
    Menu mnStok{*this, "mnStok"};
    Menu mnParca{*this, "mnParca"};
    TextBox Text1{*this, "Text1"};
};

// Adds `rows` rows numbered from 4 on to a grid of the test screen.
void AddNumberedRows(FlexGrid& grid, int rows) {
    for (int i = 0; i < rows; ++i) grid.AddItem("\t" + std::to_string(i + 4) + "\tX\tY");
}

struct Fixture : ::testing::Test {
    App app{std::make_unique<SystemClock>(), std::make_unique<QtDialogs>()};
    QtFrontend fe{app};
    Fixture() { fe.quitWhenEmpty = false; }

    // The screen `S` loaded and shown on the window's thread.
    template <typename S>
    S& Show() {
        S* f = nullptr;
        fe.Dispatch([&] {
            f = &app.Screen<S>();
            f->Show();
        });
        return *f;
    }
    AllKinds& Open() { return Show<AllKinds>(); }
    template <class W>
    W* WidgetOf(AllKinds& f, Control& c) {
        return dynamic_cast<W*>(fe.WindowOf(f).WidgetOf(c));
    }
};

TEST_F(Fixture, TheModelSeesTypingClicksEnterAndGridDoubleClicks) {
    AllKinds& f = Open();
    auto* text1 = WidgetOf<QLineEdit>(f, f.Text1);
    ASSERT_NE(text1, nullptr);
    text1->setFocus();
    QTest::keyClicks(text1, "ay");
    QKeyEvent turkish(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ş"));
    QApplication::sendEvent(text1, &turkish);
    QTest::keyClicks(text1, "e");
    EXPECT_EQ(f.Text1.Text(), "AYşE");  // KeyPress of the screen upper-cases ASCII only
    EXPECT_EQ(text1->text(), QStringLiteral("AYşE"));

    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
    EXPECT_EQ(f.Text1.Text(), "AYşE");

    QTest::mouseClick(WidgetOf<QCheckBox>(f, f.Check1), Qt::LeftButton);
    EXPECT_EQ(f.Check1.Value(), vbChecked);

    auto* combo = WidgetOf<QComboBox>(f, f.Combo1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("HEPSİ"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(f.Combo1.Text(), "TEKNİK SERVİSTE");
    EXPECT_EQ(combo->currentIndex(), 1);

    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isColumnHidden(0));
    const QRect cell = grid->visualRect(grid->model()->index(2, 2));  // data row 3
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f.dblRow, 3);
    EXPECT_EQ(f.Grid1.TextMatrix(f.dblRow, 2), "İSMAİL IŞIK");

    // Changes by code show in the widgets.
    fe.Dispatch([&] { f.Text2.SetText("0 532 111 22 33"); });
    EXPECT_EQ(WidgetOf<QLineEdit>(f, f.Text2)->text(), QStringLiteral("0 532 111 22 33"));
    fe.Dispatch([&] { f.Frame1.SetEnabled(false); });
    EXPECT_FALSE(text1->isEnabled());
}

TEST_F(Fixture, AClickIntoATextBoxReachesTheScreen) {
    AllKinds& f = Open();
    auto* text2 = WidgetOf<QLineEdit>(f, f.Text2);
    ASSERT_NE(text2, nullptr);
    QTest::mouseClick(text2, Qt::LeftButton, {}, text2->rect().center());
    EXPECT_EQ(f.Text2.Text(), "15.03.2024");
    EXPECT_EQ(text2->text(), QStringLiteral("15.03.2024"));
}

TEST_F(Fixture, KeysSentByAHandlerReachTheWindowTheUserBroughtForward) {
    AllKinds& f = Open();
    Opener* other = nullptr;
    fe.Dispatch([&] {
        other = &app.Screen<Opener>();
        other->Show();
    });
    ASSERT_EQ(app.ActiveForm(), other);
    QWidget* window = WidgetOf<QLineEdit>(f, f.Text1)->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::qWait(20);
    EXPECT_EQ(app.ActiveForm(), &f);
    auto* text1 = WidgetOf<QLineEdit>(f, f.Text1);
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_Return);  // its handler sends Tab
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
}

TEST_F(Fixture, CtrlVAndTheContextMenuPasteThroughTheModelAndCtrlXCuts) {
    AllKinds& f = Open();
    QClipboard* clip = QGuiApplication::clipboard();
    auto* text1 = WidgetOf<QLineEdit>(f, f.Text1);
    ASSERT_NE(text1, nullptr);
    text1->setFocus();

    // The screen's KeyPress upper-cases each pasted letter; a single-line box takes one line.
    clip->setText(QStringLiteral("seri no\nikinci"));
    QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Text1.Text(), "SERI NO");
    EXPECT_EQ(text1->text(), QStringLiteral("SERI NO"));

    // Selected in the widget, cut through the model onto the system clipboard.
    text1->setSelection(0, 5);
    QTest::keyClick(text1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), QStringLiteral("SERI "));
    EXPECT_EQ(f.Text1.Text(), "NO");
    EXPECT_EQ(text1->text(), QStringLiteral("NO"));

    // A multi-line box keeps the line breaks, as "\r\n" in the model.
    auto* text3 = WidgetOf<QPlainTextEdit>(f, f.Text3);
    ASSERT_NE(text3, nullptr);
    fe.Dispatch([&] { f.Text3.SetText(""); });
    clip->setText(QStringLiteral("a\nb"));
    QTest::keyClick(text3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Text3.Text(), "a\r\nb");
    EXPECT_EQ(text3->toPlainText(), QStringLiteral("a\nb"));

    // The context menu pastes the same way.
    auto* text2 = WidgetOf<QLineEdit>(f, f.Text2);
    clip->setText(QStringLiteral("0532"));
    emit text2->customContextMenuRequested(QPoint(4, 4));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Yapıştır")) paste = a;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
    EXPECT_EQ(f.Text2.Text(), "0532");
    EXPECT_EQ(text2->text(), QStringLiteral("0532"));
}

// What a key or the clipboard brings from the desktop reaches the model as text it can keep: a
// NUL is dropped and a lone surrogate becomes U+FFFD.
TEST_F(Fixture, TypedAndPastedTextReachesTheModelWithoutNulOrBrokenCharacters) {
    AllKinds& f = Open();
    auto* text2 = WidgetOf<QLineEdit>(f, f.Text2);
    ASSERT_NE(text2, nullptr);
    text2->setFocus();
    QString odd = QStringLiteral("a");
    odd += QChar(0);
    odd += QChar(0xD800);
    odd += QStringLiteral("b");
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, odd);
    QApplication::sendEvent(text2, &typed);
    EXPECT_EQ(f.Text2.Text(),
              "a\xEF\xBF\xBD"
              "b");

    fe.Dispatch([&] { f.Text2.SetText(""); });
    QGuiApplication::clipboard()->setText(odd);
    QTest::keyClick(text2, Qt::Key_V, Qt::ControlModifier);
    const std::string pasted = f.Text2.Text();
    EXPECT_EQ(pasted.find('\0'), std::string::npos);
    EXPECT_EQ(pasted.find("\xED\xA0\x80"), std::string::npos);
    EXPECT_EQ(pasted.front(), 'a');
    EXPECT_EQ(pasted.back(), 'b');
}

TEST_F(Fixture, EveryTextControlKindTellsTheModelItsSelectionSoTypingReplacesIt) {
    AllKinds& f = Open();
    fe.Dispatch([&] { f.Combo1.SetStyle(ComboStyle::DropDownCombo); });
    struct Case {
        const char* name;
        TextBox* box;       // or the combo box when null
        std::string start;  // the model's text
        std::function<void(QWidget*)> select;
        std::string typed;
        std::string expected;
        const char* afterBackspace;  // Backspace after selecting again; null: not tried
    };
    const auto keys = [](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> ks) {
        return [ks](QWidget* w) {
            for (const auto& [k, m] : ks) QTest::keyClick(w, k, m);
        };
    };
    const auto ctrlA = keys({{Qt::Key_A, Qt::ControlModifier}});
    const auto menuSelectAll = [](QWidget* w) {
        emit w->customContextMenuRequested(QPoint(4, 4));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Tümünü Seç")) a->trigger();
        menu->close();
    };
    // Select-all with the caret already at the end, where typing leaves it.
    const auto atEnd = [](std::function<void(QWidget*)> select) {
        return [select](QWidget* w) {
            QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
            select(w);
        };
    };
    const auto shiftLeftTwice = keys({{Qt::Key_End, Qt::NoModifier},
                                      {Qt::Key_Left, Qt::ShiftModifier},
                                      {Qt::Key_Left, Qt::ShiftModifier}});
    const std::vector<Case> cases = {
        {"line, Ctrl+A", &f.Text1, "ESKİ", ctrlA, "x", "X", ""},
        {"line, Shift+Left", &f.Text1, "ABC", shiftLeftTwice, "z", "AZ", ""},
        {"masked, Ctrl+A", &f.M1, "12,5", ctrlA, "7", "7", ""},
        {"multi-line, Ctrl+A", &f.Text3, "ŞİKAYET:\r\nAÇILMIYOR", atEnd(ctrlA), "x", "x", ""},
        {"multi-line, menu", &f.Text3, "ŞİKAYET:\r\nAÇILMIYOR", atEnd(menuSelectAll), "y", "y", ""},
        {"multi-line, Shift+Left", &f.Text3, "ab\r\ncd", shiftLeftTwice, "z", "ab\r\nz", "ab"},
        {"multi-line, Up", &f.Text3, "ab\r\ncd",
         keys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}}), "x", "abx\r\ncd",
         nullptr},
        {"combo edit, Ctrl+A", nullptr, "HEPSİ", ctrlA, "t", "t", ""},
        {"combo edit, Shift+Home", nullptr, "HEPSİ",
         keys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Home, Qt::ShiftModifier}}), "k", "k", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Control& control = c.box ? static_cast<Control&>(*c.box) : f.Combo1;
        fe.Dispatch([&] {
            if (c.box)
                c.box->SetText(c.start);
            else
                f.Combo1.SetText(c.start);
            control.SetFocus();
        });
        QWidget* w = fe.WindowOf(f).WidgetOf(control);
        if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
        ASSERT_NE(w, nullptr);
        w->setFocus();
        c.select(w);
        QTest::keyClicks(w, QString::fromStdString(c.typed));
        EXPECT_EQ(c.box ? c.box->Text() : f.Combo1.Text(), c.expected);
        // Backspace over a selection takes the selection, not one character.
        if (!c.afterBackspace) continue;
        c.select(w);
        QTest::keyClick(w, Qt::Key_Backspace);
        EXPECT_EQ(c.box ? c.box->Text() : f.Combo1.Text(), c.afterBackspace);
    }
}

TEST_F(Fixture, EnterAndSpaceClickAFocusedButtonOnceAndEnterChoosesAGridRow) {
    AllKinds& f = Open();
    fe.Dispatch([&] { f.Command1.Click = [&] { ++f.clicks; }; });
    auto* button = WidgetOf<QPushButton>(f, f.Command1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.clicks, 3);

    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(f.dblRow, 3);  // the row below the current second row
}

// An option stays chosen when it is pressed again (Space or the mouse): its button, which Qt
// would turn off, shows it chosen as the screen holds it; pressing another chooses that one.
TEST_F(Fixture, AChosenOptionPressedAgainStaysChosenAndAnotherTakesItsPlace) {
    AllKinds& f = Open();
    int clicks = 0;
    fe.Dispatch([&] {
        f.Option1.Click = [&] { ++clicks; };
        f.Option1.SetValue(true);
    });
    clicks = 0;
    auto* one = WidgetOf<QRadioButton>(f, f.Option1);
    auto* two = WidgetOf<QRadioButton>(f, f.Option2);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Space);
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_TRUE(one->isChecked());
    QTest::mouseClick(one, Qt::LeftButton);
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_TRUE(one->isChecked());
    EXPECT_EQ(clicks, 0);  // nothing changed

    two->setFocus();
    QTest::keyClick(two, Qt::Key_Space);
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());
}

TEST_F(Fixture, TheControlWithTheFocusIsFramedWhateverItsKind) {
    AllKinds& f = Open();
    FormWindow& window = fe.WindowOf(f);
    auto* mark = window.findChild<QWidget*>(QStringLiteral("focusMark"));
    ASSERT_NE(mark, nullptr);
    for (Control* c :
         std::initializer_list<Control*>{&f.Command1, &f.Check1, &f.Option1, &f.Combo1, &f.Grid1,
                                         &f.Text3, &f.Date1, &f.Month1, &f.File1, &f.Picture1}) {
        SCOPED_TRACE(c->Name());
        fe.Dispatch([c] { c->SetFocus(); });
        QWidget* w = window.WidgetOf(*c);
        ASSERT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->parentWidget(), w->parentWidget());
        EXPECT_TRUE(mark->geometry().contains(w->geometry()));
        const QImage drawn = mark->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2),
                  mark->palette().color(QPalette::Highlight));
    }
    // A control the user cannot see has no frame.
    fe.Dispatch([&] {
        f.Text2.SetFocus();
        f.Frame1.SetVisible(false);
    });
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(Fixture, AGridDrawsItsFixedRowsAsTitlesAndAMergedTitleRowAsOneCell) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.Grid1.SetColWidth(0, 0);
        f.Grid1.AddItem("\tCİHAZ\tCİHAZ\tDURUM", 0);
        f.Grid1.SetFixedRows(2);
        f.Grid1.SetMergeRow(0, true);
        f.Grid1.SetFixedAlignment(1, flexAlignCenterCenter);
    });
    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    QHeaderView* header = grid->horizontalHeader();
    // Both fixed rows are titles: the table holds the three data rows only.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    const int band = header->height() / 2;
    EXPECT_GE(band, QFontMetrics(header->font()).height());
    const QRect first = grid->visualRect(grid->model()->index(0, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(f.Grid1.Row(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(2, 2), "AYŞE YILMAZ");

    // Where columns 1 and 2 meet, the lower title row has its border; the merged row above
    // runs on without one (its text is drawn once, across both).
    const QImage img = header->grab().toImage();
    const int edge = header->sectionViewportPosition(2) - 1;
    auto column = [&](int y) {
        std::vector<QRgb> line;
        for (int x = edge - 2; x <= edge + 2; ++x) line.push_back(img.pixel(x, y));
        return line;
    };
    const auto upper = column(band / 2);
    const auto lower = column(band + band / 2);
    EXPECT_TRUE(std::all_of(upper.begin(), upper.end(), [&](QRgb c) { return c == upper[0]; }));
    EXPECT_FALSE(std::all_of(lower.begin(), lower.end(), [&](QRgb c) { return c == lower[0]; }));
}

// A line drawn into a rectangle of a picture box stands with its top at the rectangle's top
// (the About box's scroller gives each line the rest of the box below it).
TEST_F(Fixture, ALineDrawnInARectangleStandsAtItsTop) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.Picture1.Cls();
        f.Picture1.SetForeColor(vbBlack);
        f.Picture1.DrawTextIn(0, 300, f.Picture1.ScaleWidth(), f.Picture1.ScaleHeight(), "ÇİZGİ",
                              Align::Left);
    });
    const QImage img = WidgetOf<QWidget>(f, f.Picture1)->grab().toImage();
    int top = img.height();
    int bottom = -1;
    // Inside the box's border.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() / 2; ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int lineTop = TwipsToPx(300);
    const int lineHeight = QFontMetrics(ToQFont(f.Picture1.Font())).height();
    EXPECT_GE(top, lineTop);
    EXPECT_LE(bottom, lineTop + lineHeight);
}

TEST_F(Fixture, ADatePickerThatMayStayEmptyShowsItsCheckBoxAndTakesItsClicks) {
    AllKinds& f = Open();
    auto* picker = WidgetOf<QDateTimeEdit>(f, f.Date1);
    ASSERT_NE(picker, nullptr);
    auto* box = picker->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isHidden());  // a picker that always holds a date has none
    int changes = 0;
    fe.Dispatch([&] {
        f.Date1.Change = [&] { ++changes; };
        f.Date1.SetShowCheckBox(true);
        f.Date1.SetChecked(false);
    });
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(f.Date1.IsNull());
    // The box sits inside the picker, left of the date, which moved to make room.
    EXPECT_TRUE(picker->rect().contains(box->geometry()));
    EXPECT_GE(picker->findChild<QLineEdit*>()->textMargins().left(), box->width());

    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_FALSE(f.Date1.IsNull());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(f.ActiveControl(), &f.Date1);
    QTest::keyClick(picker, Qt::Key_Space);  // from the keyboard too
    EXPECT_TRUE(f.Date1.IsNull());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(changes, 3);  // the code's clearing, then the click and the key
}

TEST_F(Fixture, AMessageBoxShowsTurkishButtonsAndReturnsTheAnswer) {
    AllKinds& f = Open();
    QStringList captions;
    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Hayır")) b->click();
    });
    QTest::mouseClick(WidgetOf<QPushButton>(f, f.Command1), Qt::LeftButton);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.answer, vbNo);
    EXPECT_EQ(title, QStringLiteral("KAYIT"));
    // A line break written as a carriage return and a line feed is one break, not two.
    EXPECT_EQ(text, QStringLiteral("YENİ KAYIT\n\nKAYDEDİLSİNMİ ?"));
    EXPECT_EQ(WidgetOf<QPushButton>(f, f.Command1)->text(), QStringLiteral("CİHAZI\nKAYDET"));
    EXPECT_THAT(captions,
                ::testing::UnorderedElementsAre(QStringLiteral("Evet"), QStringLiteral("Hayır")));
}

// Enter on a delete question keeps the row: Hayır is its default button.
TEST_F(Fixture, EnterOnADeleteQuestionAnswersNo) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.Command1.Click = [&] {
            f.answer = f.AskToDelete("BU ÖDEME GİRİŞİ SİLİNSİNMİ ?") ? vbYes : vbNo;
        };
    });
    QString defaultCaption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (box->defaultButton()) defaultCaption = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    f.answer = 0;
    QTest::mouseClick(WidgetOf<QPushButton>(f, f.Command1), Qt::LeftButton);
    EXPECT_EQ(defaultCaption, QStringLiteral("Hayır"));
    EXPECT_EQ(f.answer, vbNo);
}

// A button with colours of its own keeps the desktop's greyed colours while it is disabled.
TEST_F(Fixture, ADisabledButtonWithItsOwnColoursLooksDisabled) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.Command1.SetBackColor(Rgb(0, 0, 255));
        f.Command1.SetForeColor(vbWhite);
    });
    auto* button = WidgetOf<QPushButton>(f, f.Command1);
    const QPalette desktop = QApplication::palette(button);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        fe.Dispatch([&] { f.Command1.SetEnabled(enabled); });
        const QPalette pal = button->palette();
        EXPECT_EQ(pal.color(QPalette::Active, QPalette::Button), ToQColor(Rgb(0, 0, 255)));
        EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::ButtonText), ToQColor(vbWhite));
        for (const auto role :
             {QPalette::Button, QPalette::ButtonText, QPalette::Window, QPalette::WindowText})
            EXPECT_EQ(pal.color(QPalette::Disabled, role), desktop.color(QPalette::Disabled, role))
                << role;
    }
}

// A date picker that gets the focus by a key or by the program takes typed digits at once.
TEST_F(Fixture, ADatePickerReachedWithoutTheMouseTakesTypedDigits) {
    AllKinds& f = Open();
    fe.WindowOf(f).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fe.WindowOf(f)));
    auto* picker = WidgetOf<QDateTimeEdit>(f, f.Date1);
    fe.Dispatch([&] {
        f.Date1.SetValue(DateTime::Date(2024, 3, 15));
        f.Text2.SetFocus();
    });
    // The window given up and taken back (a dialog over it) before the focus arrives.
    fe.Dispatch([&] { f.SetEnabled(false); });
    fe.Dispatch([&] {
        f.SetEnabled(true);
        f.Date1.SetFocus();
    });
    ASSERT_EQ(fe.WindowOf(f).focusWidget(), picker);
    QTest::keyClicks(picker, QStringLiteral("25"));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(f.Date1.Value().day, 25);
    EXPECT_EQ(f.Date1.Value().month, 3);
}

// A date typed counts when it is whole, with its year's last digit, or when the picker is left:
// a screen that moves on when its date changes (or keeps a range in order) never sees the parts
// typed on the way, nor the years 2, 20 and 202; the separator after a day or month of two
// digits is the one passed; Tab takes a part typed short, and its work is done when the screen
// moved on by itself.
TEST_F(Fixture, ADateTypedCountsWhenItIsWholeOrLeft) {
    AllKinds& f = Open();
    fe.WindowOf(f).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fe.WindowOf(f)));
    auto* picker = WidgetOf<QDateTimeEdit>(f, f.Date1);
    std::vector<DateTime> changes;
    fe.Dispatch([&] {
        f.Date1.SetValue(DateTime::Date(2024, 3, 15));
        f.Date1.Change = [&] {
            changes.push_back(f.Date1.Value());
            app.SendKey(vbKeyTab);  // moves on, as the stock screens' dates do
        };
        f.Date1.SetFocus();
    });
    ASSERT_EQ(fe.WindowOf(f).focusWidget(), picker);
    QTest::keyClicks(picker, QStringLiteral("01.02.2025"));
    EXPECT_EQ(changes, (std::vector<DateTime>{DateTime::Date(2025, 2, 1)}));
    EXPECT_NE(f.ActiveControl(), &f.Date1);

    changes.clear();
    fe.Dispatch([&] { f.Date1.SetFocus(); });
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(picker, QStringLiteral("2"));  // a day of 2 or of 20 and more
    EXPECT_EQ(f.Date1.Value().day, 1);
    const Control* next = nullptr;
    fe.Dispatch([&] {
        f.Date1.SetFocus();
        next = f.NextTabStop();
    });
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(changes, (std::vector<DateTime>{DateTime::Date(2025, 2, 2)}));
    EXPECT_EQ(f.ActiveControl(), next);  // one step, the screen's
}

// Where a click leaves the caret in a picker's text: before the character at `index`.
QPoint BeforeCharacter(const QLineEdit& e, int index) {
    const int left = e.contentsRect().left() + e.textMargins().left() + 2;
    return {left + e.fontMetrics().horizontalAdvance(e.text().left(index)) + 1, e.height() / 2};
}

// Digits typed after a click go into the part of the date under the click, and after Ctrl+A
// into the whole date from its day, as they do when the picker is reached with Tab; a whole date
// typed after a click into any part, with or without its dots, is that date.
TEST_F(Fixture, ADateTypedAfterAClickCounts) {
    AllKinds& f = Open();
    fe.WindowOf(f).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fe.WindowOf(f)));
    auto* picker = WidgetOf<QDateTimeEdit>(f, f.Date1);
    QLineEdit* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* name;
        int clickAt;  // character of "15.03.2024" before which the click lands
        bool selectAll;
        const char* typed;
        DateTime expected;
    };
    for (const Case& c :
         {Case{"day", 1, false, "27", DateTime::Date(2024, 3, 27)},
          Case{"month", 4, false, "11", DateTime::Date(2024, 11, 15)},
          Case{"year", 8, false, "2031", DateTime::Date(2031, 3, 15)},
          Case{"whole", 4, true, "16.12.2026", DateTime::Date(2026, 12, 16)},
          Case{"whole after the day", 1, false, "21032025", DateTime::Date(2025, 3, 21)},
          Case{"whole after the month", 4, false, "21.03.2025", DateTime::Date(2025, 3, 21)},
          Case{"whole after the month without dots", 4, false, "21032025",
               DateTime::Date(2025, 3, 21)},
          Case{"whole after the year", 8, false, "21.03.2025", DateTime::Date(2025, 3, 21)}}) {
        SCOPED_TRACE(c.name);
        fe.Dispatch([&] {
            f.Date1.SetValue(DateTime::Date(2024, 3, 15));
            f.Text1.SetFocus();
        });
        QTest::mouseClick(line, Qt::LeftButton, {}, BeforeCharacter(*line, c.clickAt));
        ASSERT_EQ(f.ActiveControl(), &f.Date1);
        if (c.selectAll) QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QString::fromLatin1(c.typed));
        QTest::keyClick(picker, Qt::Key_Tab);
        EXPECT_EQ(f.Date1.Value(), c.expected) << line->text().toStdString();
    }
}

// Accepts every message box shown while it lives, keeping what they said.
struct MessageCatcher {
    QStringList told;
    QTimer timer;
    MessageCatcher() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told << box->text();
                box->accept();
            }
        });
        timer.start();
    }
};

// A date that does not exist, or that no record holds, is refused with a message when its year is
// typed to the end or the user leaves it with Tab: the picker shows and holds the date it had,
// and the focus stays in it.
TEST_F(Fixture, AnImpossibleDateTypedIsRefusedNotCorrected) {
    AllKinds& f = Open();
    fe.WindowOf(f).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fe.WindowOf(f)));
    auto* picker = WidgetOf<QDateTimeEdit>(f, f.Date1);
    QLineEdit* line = picker->findChild<QLineEdit*>();
    MessageCatcher messages;
    for (const char* typed : {"31.02.2026", "31022026", "05.05.205", "999,99", "01.01.1752"}) {
        SCOPED_TRACE(typed);
        fe.Dispatch([&] {
            f.Date1.SetValue(DateTime::Date(2024, 3, 15));
            f.Text1.SetFocus();
        });
        QTest::mouseClick(line, Qt::LeftButton, {}, BeforeCharacter(*line, 4));
        messages.told.clear();
        QTest::keyClicks(picker, QString::fromLatin1(typed));
        if (messages.told.isEmpty()) QTest::keyClick(picker, Qt::Key_Tab);
        ASSERT_EQ(messages.told.size(), 1);
        EXPECT_TRUE(messages.told[0].startsWith(QStringLiteral("Girilen Tarih Geçersiz")));
        EXPECT_EQ(f.Date1.Value(), DateTime::Date(2024, 3, 15));
        EXPECT_EQ(line->text(), QStringLiteral("15.03.2024"));
        EXPECT_EQ(f.ActiveControl(), &f.Date1);
    }
}

// A disabled window shows the arrow whatever its own cursor: the busy cursor of a wait (the
// password checked at sign-in) is the application's, over every window, while the work runs.
TEST_F(Fixture, AWaitShowsTheBusyCursorOfTheApplicationWhileItRuns) {
    AllKinds& f = Open();
    std::optional<Qt::CursorShape> during;
    fe.Dispatch([&] {
        BusyWindow busy(f);
        if (const QCursor* c = QGuiApplication::overrideCursor()) during = c->shape();
    });
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(fe.WindowOf(f).isEnabled());
}

TEST_F(Fixture, AltWithTheTurkishIKeyOpensTheMenuOfTheDottedCapitalI) {
    EXPECT_EQ(TurkishMnemonic(QStringLiteral("&İşlemler")), QKeySequence(Qt::ALT | Qt::Key_I));
    for (const char* qtReadsIt : {"&Stok Modülü", "&ışık", "Kar && &Zarar", "İşlemler", "&&İ"})
        EXPECT_FALSE(TurkishMnemonic(QString::fromUtf8(qtReadsIt))) << qtReadsIt;

    MenuScreen* m = &Show<MenuScreen>();
    FormWindow& w = fe.WindowOf(*m);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* bar = w.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The key of the Turkish i arrives as Qt::Key_I, whatever the focused field.
    QWidget* focused = w.focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_I, Qt::AltModifier);
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("&İşlemler"));
    EXPECT_TRUE(bar->activeAction()->menu()->isVisible());
    bar->activeAction()->menu()->close();
    EXPECT_EQ(m->Text1.Text(), "");  // nothing typed into the field
}

// A menu entry's work starts with the window under the closed menu drawn again: a load that then
// waits (a table another computer holds) does not leave the menu drawn open over the window.
TEST_F(Fixture, AMenuEntrysWorkStartsWithTheWindowUnderTheMenuDrawn) {
    MenuScreen* m = &Show<MenuScreen>();
    FormWindow& w = fe.WindowOf(*m);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // What of the window is drawn from the menu's closing to the entry's work.
    struct Painted : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } painted;
    std::optional<QRegion> drawnBeforeWork;
    m->mnParca.Click = [&] { drawnBeforeWork = painted.region; };
    auto* bar = w.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* stok = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("&Stok Modülü")) stok = a;
    ASSERT_NE(stok, nullptr);
    bar->setActiveAction(stok);
    QMenu* menu = stok->menu();
    ASSERT_TRUE(menu->isVisible());
    QTest::qWait(50);
    const QRect under = QRect(w.mapFromGlobal(menu->geometry().topLeft()), menu->size()) & w.rect();
    ASSERT_FALSE(under.isEmpty());
    QObject::connect(menu, &QMenu::aboutToHide, &painted, [&] {
        painted.region = QRegion();
        w.installEventFilter(&painted);
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
    w.removeEventFilter(&painted);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(drawnBeforeWork) << "the entry's work did not run";
    EXPECT_TRUE((QRegion(under) - *drawnBeforeWork).isEmpty())
        << "the window under the menu was not drawn before the work";
}

// The periodic upload's window comes up without taking the keyboard from the window in use.
TEST_F(Fixture, AWindowOfWorkRunningByItselfShowsWithoutTakingTheFocus) {
    App plain{std::make_unique<SystemClock>(), std::make_unique<ScriptedDialogs>()};
    Form style(plain, "frmwebkaydet");
    EXPECT_FALSE(WindowStyleOf(style).flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    style.SetShowsWithoutActivating(true);
    EXPECT_TRUE(WindowStyleOf(style).flags.testFlag(Qt::WindowDoesNotAcceptFocus));

    AllKinds& f = Open();
    Finder* upload = nullptr;
    fe.Dispatch([&] {
        upload = &app.Screen<Finder>();
        upload->SetShowsWithoutActivating(true);
        upload->Show();
    });
    FormWindow& w = fe.WindowOf(*upload);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(app.ActiveForm(), &f);
}

TEST_F(Fixture, TheWheelOverAGridGoesToTheScreenOnly) {
    AllKinds& f = Open();
    fe.Dispatch([&] { AddNumberedRows(f.Grid1, 40); });
    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    const int before = grid->verticalScrollBar()->value();
    const QPoint at = grid->viewport()->rect().center();
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_THAT(f.wheel, ::testing::ElementsAre(-120));
    EXPECT_EQ(f.Grid1.TopRow(), 2);  // the screen scrolled by one row
    EXPECT_EQ(grid->verticalScrollBar()->value(), before + 1);
}

// The window's rows are taller than the grid's own (its font) and a horizontal scroll bar takes
// its bottom: the current row stays in sight all the same.
TEST_F(Fixture, TheCurrentRowStaysInSightWhenTheKeysTakeItToTheEnd) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.Grid1.Move(4800, 120, 4680, 6000);  // room for some twenty rows
        f.Grid1.SetColWidth(3, 6000);         // wider than the grid: a horizontal scroll bar
        AddNumberedRows(f.Grid1, 60);
    });
    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    QTest::qWait(20);
    // The keys as the screen takes them, and the window then shows what it did.
    const auto press = [&](int key) {
        fe.Dispatch([&] { f.Grid1.UserKeyDown(key); });
        QTest::qWait(20);
        return grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()));
    };
    EXPECT_TRUE(press(vbKeyEnd));
    EXPECT_EQ(f.Grid1.Row(), f.Grid1.Rows() - 1);
    press(vbKeyHome);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(press(vbKeyDown)) << "row " << f.Grid1.Row();
    // The screen scrolling away (the wheel) leaves the current row out of sight.
    fe.Dispatch([&] { f.Grid1.SetTopRow(40); });
    QTest::qWait(20);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 39);
    EXPECT_EQ(f.Grid1.TopRow(), 40);
    EXPECT_EQ(f.Grid1.Row(), 21);
}

// Page Down and Page Up move by the rows the window shows: paging through a list shows every row
// of it, none passes out of sight between one page and the next.
TEST_F(Fixture, PagingThroughAListShowsEveryRow) {
    // The grid made ready before the window is shown, as a screen makes it ready as it loads.
    AllKinds* ready = nullptr;
    fe.Dispatch([&] {
        AllKinds& f = app.Screen<AllKinds>();
        f.Grid1.Move(4800, 120, 4680, 6000);
        f.Grid1.SetColWidth(3, 6000);  // a horizontal scroll bar
        AddNumberedRows(f.Grid1, 100);
        f.Show();
        ready = &f;
    });
    AllKinds& f = *ready;
    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    QTest::qWait(20);
    // The first and the last row the window shows whole.
    const auto shown = [&] {
        std::pair<int, int> rows{grid->model()->rowCount(), -1};
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->viewport()->rect().contains(
                    grid->visualRect(grid->model()->index(r, grid->currentIndex().column())))) {
                rows.first = std::min(rows.first, r);
                rows.second = std::max(rows.second, r);
            }
        return rows;
    };
    const auto press = [&](int key) {
        fe.Dispatch([&] { f.Grid1.UserKeyDown(key); });
        QTest::qWait(20);
        const auto rows = shown();
        const int current = grid->currentIndex().row();
        EXPECT_TRUE(current >= rows.first && current <= rows.second) << "row " << current;
        return rows;
    };
    auto before = press(vbKeyHome);
    for (int page = 0; page < 20 && f.Grid1.Row() < f.Grid1.Rows() - 1; ++page) {
        const auto after = press(vbKeyPageDown);
        EXPECT_LE(after.first, before.second + 1)
            << "rows " << before.second + 1 << " to " << after.first - 1 << " never shown";
        before = after;
    }
    EXPECT_EQ(f.Grid1.Row(), f.Grid1.Rows() - 1);
    for (int page = 0; page < 20 && f.Grid1.Row() > 1; ++page) {
        const auto after = press(vbKeyPageUp);
        EXPECT_GE(after.second, before.first - 1)
            << "rows " << after.second + 1 << " to " << before.first - 1 << " never shown";
        before = after;
    }
    EXPECT_EQ(f.Grid1.Row(), 1);
}

// A row the screen sets far down the list is brought into the window, and the grid's top row
// follows the window: the wheel then scrolls on from there, not from the list's top.
TEST_F(Fixture, TheGridsTopRowFollowsTheWindowThatBroughtItsRowIntoSight) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.Grid1.Move(4800, 120, 4680, 6000);
        AddNumberedRows(f.Grid1, 100);
    });
    auto* grid = WidgetOf<QTableView>(f, f.Grid1);
    QTest::qWait(20);
    fe.Dispatch([&] { f.Grid1.SetRow(80); });
    QTest::qWait(20);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
    const int top = grid->verticalScrollBar()->value() + 1;
    EXPECT_GT(top, 50);
    EXPECT_EQ(f.Grid1.TopRow(), top);
    fe.Dispatch([&] { f.Grid1.SetTopRow(f.Grid1.TopRow() + 3); });  // the wheel, as screens turn it
    QTest::qWait(20);
    EXPECT_EQ(grid->verticalScrollBar()->value() + 1, top + 3);
}

TEST_F(Fixture, TimersRunOnTheRealClockAndUnloadClosesTheWindow) {
    AllKinds& f = Open();
    QTRY_VERIFY_WITH_TIMEOUT(f.ticks >= 2, 2000);
    FormWindow* window = &fe.WindowOf(f);
    EXPECT_TRUE(window->isVisible());
    fe.Dispatch([&] { f.Unload(); });
    EXPECT_FALSE(app.IsLoaded<AllKinds>());
}

// A handler that unloads its screen and then shows a message (the start that gives up on a
// server): the window is gone before the message stands, not left under it until the screen is
// destroyed after the handler.
TEST_F(Fixture, AWindowUnloadedByAHandlerIsGoneBeforeItsNextMessage) {
    AllKinds& f = Open();
    FormWindow* window = &fe.WindowOf(f);
    bool visibleUnderMessage = true;
    QTimer::singleShot(0, [&] {
        visibleUnderMessage = window->isVisible();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    fe.Dispatch([&] {
        f.Unload();
        f.MsgBox("BİTTİ", vbInformation);
    });
    EXPECT_FALSE(visibleUnderMessage);
}

TEST_F(Fixture, ALongListIsReadToItsEndWhileTheWindowWaitsForInput) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kv_qt_list_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        AllKinds& f = Open();
        db::DataControl data(testing::CreateTestData(dir / "t.db"));
        kavorin::testing::RunEngineSql(
            data.database(),
            testing::PortableSql(
                "CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO K SELECT i, 'AD' || i FROM n;"));
        fe.Dispatch([&] {
            BindToData(f.Grid1, data);
            data.SetRecordSource("SELECT id, ad FROM K ORDER BY id");
            RunGridQuery(f.Grid1, data);
        });
        auto* table = WidgetOf<QTableView>(f, f.Grid1);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->model()->rowCount(), 20000);
        EXPECT_TRUE(app.HasIdleWork());
        QTRY_VERIFY_WITH_TIMEOUT(!app.HasIdleWork(), 5000);
        EXPECT_EQ(table->model()->index(19999, 1).data().toString(), QStringLiteral("AD20000"));
        fe.Dispatch([&] { f.Grid1.Unbind(); });
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Fixture, ACentredScreenStaysPutAndItsDialogsLandOverIt) {
    Opener* o = nullptr;
    fe.Dispatch([&] {
        o = &app.Screen<Opener>();
        o->Show();
    });
    FormWindow& w = fe.WindowOf(*o);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centred = screen.center() - QPoint(w.width() / 2, w.height() / 2);
    ASSERT_GT(centred.x(), 0);
    EXPECT_EQ(w.pos(), centred);
    EXPECT_EQ(o->Left(), PxToTwips(centred.x()));
    EXPECT_EQ(o->Top(), PxToTwips(centred.y()));

    // The focus moves and the bar entry runs: the window does not jump, no empty menu is left open.
    QAction* bul = nullptr;
    for (QAction* a : w.findChild<QMenuBar*>()->actions())
        if (a->text() == QStringLiteral("&Bul")) bul = a;
    ASSERT_NE(bul, nullptr);
    EXPECT_EQ(bul->menu(), nullptr);
    bul->trigger();
    EXPECT_EQ(o->finds, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    fe.Dispatch([&] { o->Text2.SetFocus(); });
    EXPECT_EQ(w.pos(), centred);

    // Dragged by the user: the model hears of it and a dialog opened later lands over it.
    w.move(centred + QPoint(30, 45));
    fe.Dispatch([&] {
        Placed& d = app.Screen<Placed>();
        d.Move(o->Left() + 600, o->Top() + 300);
        d.Show();
    });
    EXPECT_EQ(fe.WindowOf(*app.IfLoaded<Placed>()).pos(),
              w.pos() + QPoint(TwipsToPx(600), TwipsToPx(300)));
}

TEST_F(Fixture, ADialogStaysOverTheWindowThatOpenedItAndEscapeClosesIt) {
    AllKinds& f = Open();
    Finder* finder = nullptr;
    fe.Dispatch([&] {
        finder = &app.Screen<Finder>();
        finder->Show();
    });
    FormWindow& w = fe.WindowOf(*finder);
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), fe.WindowOf(f).windowHandle());
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    // It keeps that frame while it is open: a new caption does not make it a window of its own.
    fe.Dispatch([&] { finder->SetCaption("Marka Bul"); });
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    EXPECT_TRUE(w.isVisible());

    auto* box = qobject_cast<QLineEdit*>(w.WidgetOf(finder->Text1));
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(app.IsLoaded<Finder>());
    // The work screen does not close on Escape.
    QTest::keyClick(WidgetOf<QLineEdit>(f, f.Text1), Qt::Key_Escape);
    EXPECT_TRUE(app.IsLoaded<AllKinds>());
}

TEST_F(Fixture, QtsOwnFocusMovesLeaveTheFocusWhereTheScreenHasIt) {
    AllKinds& f = Open();
    fe.WindowOf(f).activateWindow();  // focus events reach the widgets of the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fe.WindowOf(f)));
    fe.Dispatch([&] { f.Text2.SetFocus(); });
    auto* text1 = WidgetOf<QLineEdit>(f, f.Text1);
    auto* text2 = WidgetOf<QLineEdit>(f, f.Text2);
    // The window enabled again after a dialog, or a widget given up by Qt: Qt picks a widget of
    // its own; the screen's focus stays and the widget gets it back.
    for (const auto reason :
         {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        text1->setFocus(reason);
        EXPECT_EQ(f.ActiveControl(), &f.Text2) << reason;
        EXPECT_EQ(fe.WindowOf(f).focusWidget(), text2) << reason;
    }
    // A click moves it.
    QTest::mouseClick(text1, Qt::LeftButton);
    EXPECT_EQ(f.ActiveControl(), &f.Text1);
    // A window disabled and enabled again gives the focus back to the control that had it.
    fe.Dispatch([&] { f.SetEnabled(false); });
    fe.Dispatch([&] { f.SetEnabled(true); });
    EXPECT_EQ(fe.WindowOf(f).focusWidget(), text1);
}

TEST_F(Fixture, TheScreenRendersToAPngWithoutLayoutProblems) {
    AllKinds& f = Open();
    const ScreenShot shot = RenderScreen(f);
    ASSERT_FALSE(shot.path.empty());
    EXPECT_TRUE(std::filesystem::exists(shot.path));
    EXPECT_TRUE(shot.problems.empty()) << forms::Describe(shot.problems);
    const QImage img(Q(shot.path));
    EXPECT_EQ(img.width(), TwipsToPx(9600));
}

TEST_F(Fixture, QtsOwnDialogsSpeakTurkishAndTheFileListShowsWholeDates) {
    QString lookIn, fileName, cancel;
    int dateWidth = 0, dateText = 0;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        lookIn = dlg->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        fileName = dlg->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        auto* box = dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        cancel = box->button(QDialogButtonBox::Cancel)->text();
        auto* list = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
        dateWidth = list->header()->sectionSize(3);
        dateText = QFontMetrics(list->font())
                       .horizontalAdvance(QLocale().toString(
                           QDateTime(QDate(2024, 12, 28), QTime(23, 59)), QLocale::ShortFormat));
        dlg->reject();
    });
    forms::FileDialogRequest request;
    request.title = "Cihaza Ait Dosya Yükle";
    EXPECT_FALSE(app.GetDialogs().OpenFile(request));
    EXPECT_EQ(lookIn, QStringLiteral("Arama konumu:"));
    EXPECT_EQ(fileName, QStringLiteral("Dosya a&dı:"));
    EXPECT_EQ(cancel, QStringLiteral("İptal"));
    EXPECT_GT(dateWidth, dateText);
}

TEST(WindowStyles, FollowTheBorderButtonsCaptionAndTaskBarAScreenDeclares) {
    struct Case {
        const char* name;
        BorderStyle border;
        bool controlBox, minButton, maxButton;
        const char* caption;
        bool taskbar;
        // What the window gets.
        Qt::WindowFlags has, hasNot;
        bool sizable;
    };
    constexpr auto kMin = Qt::WindowMinimizeButtonHint;
    constexpr auto kMax = Qt::WindowMaximizeButtonHint;
    constexpr auto kClose = Qt::WindowCloseButtonHint;
    constexpr auto kTitle = Qt::WindowTitleHint;
    const Case cases[] = {
        {"fixed, neither button", BorderStyle::FixedSingle, true, false, false, "Logo", true,
         kTitle | kClose, kMin | kMax | Qt::FramelessWindowHint, false},
        {"fixed with a minimise button", BorderStyle::FixedSingle, true, true, false, "Kayıt", true,
         kTitle | kClose | kMin, kMax, false},
        {"sizable, both buttons",
         BorderStyle::Sizable,
         true,
         true,
         true,
         "Ana Ekran",
         true,
         kTitle | kClose | kMin | kMax,
         {},
         true},
        {"no control box: no buttons at all", BorderStyle::FixedSingle, false, true, true, "Bilgi",
         true, kTitle, kClose | kMin | kMax, false},
        {"no control box, no caption: no title bar",
         BorderStyle::FixedSingle,
         false,
         false,
         false,
         "",
         true,
         {},
         kTitle | kClose,
         false},
        {"fixed dialog", BorderStyle::FixedDialog, true, true, true, "Onay", true, kTitle | kClose,
         kMin | kMax, false},
        {"tool window", BorderStyle::FixedToolWindow, true, true, true, "Araç", true,
         Qt::Tool | kTitle | kClose, kMin | kMax, false},
        {"borderless calendar", BorderStyle::None, false, false, false, "", false,
         Qt::FramelessWindowHint | Qt::Tool, kTitle | kClose | kMin | kMax, false},
    };
    App app{std::make_unique<SystemClock>(), std::make_unique<ScriptedDialogs>()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f(app, "Form65");
        f.SetBorderStyle(c.border);
        f.SetControlBox(c.controlBox);
        f.SetMinButton(c.minButton);
        f.SetMaxButton(c.maxButton);
        f.SetCaption(c.caption);
        f.SetShowInTaskbar(c.taskbar);
        const WindowStyle style = WindowStyleOf(f);
        EXPECT_EQ(style.flags & c.has, c.has);
        EXPECT_EQ(style.flags & c.hasNot, Qt::WindowFlags());
        EXPECT_EQ(style.sizable, c.sizable);
    }
}

TEST_F(Fixture, AFixedWindowKeepsItsSizeAndTheFlagsItDeclares) {
    AllKinds& f = Open();
    fe.Dispatch([&] {
        f.SetMinButton(false);
        f.SetMaxButton(false);
    });
    FormWindow& w = fe.WindowOf(f);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
              Qt::WindowFlags());
    EXPECT_TRUE(w.isVisible());  // new flags and the window is shown again
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Deneme Ekranı"));
}

TEST(Looks, FileFiltersMatchBothLetterCasesAndFontsMapToInstalledOnes) {
    EXPECT_EQ(ToQtFilter("RESIM DOSYASI ( *.JPG )|*.JPG|"),
              QStringLiteral("RESIM DOSYASI ( *.JPG ) (*.JPG *.jpg)"));
    EXPECT_EQ(ToQtFilter("Belgeler|*.pdf;*.Doc|Tümü|*.*"),
              QStringLiteral("Belgeler (*.pdf *.PDF *.Doc *.doc *.DOC);;Tümü (*.*)"));
    EXPECT_EQ(MapFontFamily("Verdana"), QStringLiteral("DejaVu Sans"));
    // Tahoma is a narrow Verdana: its places hold its texts in the narrow face only.
    EXPECT_EQ(MapFontFamily("Tahoma"), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(QFontInfo(ToQFont({"Tahoma", 8.25, true})).family(),
              QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(MapFontFamily("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(MapFontFamily("Times New Roman"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ButtonCaption(MsgResult::Cancel), QStringLiteral("İptal"));
    // A caption wider than its button breaks between words; one that fits stays on its line.
    const QFontMetrics fm(ToQFont({"MS Sans Serif", 8.25, false}));
    const int width = fm.horizontalAdvance(QStringLiteral("KULLANILAN"));
    EXPECT_EQ(WrapCaption(QStringLiteral("ADETSEL SONUÇLAR"), fm, width),
              QStringLiteral("ADETSEL\nSONUÇLAR"));
    EXPECT_EQ(WrapCaption(QStringLiteral("KULLANILAN PARÇALAR\nLİSTESİ"), fm, width),
              QStringLiteral("KULLANILAN\nPARÇALAR\nLİSTESİ"));
    EXPECT_EQ(WrapCaption(QStringLiteral("KAPAT"), fm, width), QStringLiteral("KAPAT"));
    // A grid cell of the general alignment: numbers right, money in its grouped form too.
    for (const char* number : {"12,50", "1.500,00", "-2.345.678,9", "7"})
        EXPECT_EQ(GridAlignment(9, QString::fromUtf8(number)) & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight)
            << number;
    for (const char* text : {"11.12.2026", "ÇEKMECE", "1.50,00", ""})
        EXPECT_EQ(GridAlignment(9, QString::fromUtf8(text)) & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft)
            << text;
}

}  // namespace
}  // namespace kavorin::qt
