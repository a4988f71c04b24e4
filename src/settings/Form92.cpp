/*
 * Edits one user account: its name, password, active flag, role character and the rights
 * characters shown as checkboxes built from program::kRightsList. The constructor sizes three
 * columns of right groups from the number of rights in each. Choosing a user in Combo1 reads it
 * through LoadRow into loaded_, and ShowUser copies it into the controls and into shownName_,
 * shownChangeCount_ and shownRights_. Command2_Click builds the account from those fields and the
 * controls, and saves it with program::SaveUser. After a save it reads the list and the user
 * again, with showingSaved_ set so that Combo1_Click does not read them a third time.
 */
#include "settings/Form92.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Keys.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/Rights.h"
#include "program/RowChanges.h"
#include "settings/SettingsLook.h"

namespace kavorin::settings {

namespace {

// Always the first combo entry, index 0; choosing it shows an empty account to be added.
constexpr std::string_view kNewUser = "(YENİ KULLANICI)";

// Group g's caption is at index g-1.
constexpr std::array<std::string_view, 6> kGroups = {
    "ONARIM EKRANI YETKİLERİ", "İŞLEM YETKİLERİ",  "AYAR YETKİLERİ",
    "STOK MODÜLÜ YETKİLERİ",   "SERVİS RAPORLARI", "KASA - CARİ HESAP YETKİLERİ"};

using Right = program::RightInfo;
constexpr const auto& kRights = program::kRightsList;

// Where each group stands: column, and the group above it in the same column (0 for none).
struct GroupPlace {
    int column;
    int above;
};
// Groups 1, 4 and 6 head columns 0, 1 and 2; group 2 sits below 1, group 3 below 4 and group 5
// below 6.
constexpr std::array<GroupPlace, 6> kGroupPlaces = {
    {{0, 0}, {0, 1}, {1, 4}, {1, 0}, {2, 6}, {2, 0}}};

constexpr int kRowHeight = 270;
constexpr int kGroupWidth = 3600;
constexpr int kRightsTop = 1500;

int CountIn(int group) {
    int n = 0;
    // Rights of group 0 have no visible group; their boxes are hidden below.
    for (const Right& r : kRights) n += r.group == group ? 1 : 0;
    return n;
}
int GroupHeight(int group) {
    // Example: a group of 5 rights is 5 * 270 + 360 = 1710 high.
    return CountIn(group) * kRowHeight + 360;
}

}  // namespace

Form92::Form92(forms::App& app) : forms::Form(app, "Form92") {
    // The rights frame: three columns of two groups each.
    std::array<int, 6> groupTop{};
    int rightsHeight = 0;
    // The groups at the top of their column first, then those below them.
    for (const bool below : {false, true})
        for (int g = 1; g <= 6; ++g) {
            const GroupPlace& p = kGroupPlaces[static_cast<std::size_t>(g - 1)];
            if ((p.above != 0) != below) continue;
            auto& top = groupTop[static_cast<std::size_t>(g - 1)];
            // Example: if group 1 at top 300 holds 4 rights (height 1440), group 2 starts at 300 +
            // 1440 + 60 = 1800.
            top = p.above
                      ? groupTop[static_cast<std::size_t>(p.above - 1)] + GroupHeight(p.above) + 60
                      : 300;
            // The frame height is the lowest group bottom plus 120.
            rightsHeight = std::max(rightsHeight, top + GroupHeight(g) + 120);
        }
    // Three columns of 3600 plus a 120 gap each, and a 120 margin: 3 * 3720 + 120 = 11280.
    const int width = 3 * (kGroupWidth + 120) + 120;
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Kullanıcı Yetki Güncelle", width + 240,
                     kRightsTop + rightsHeight + 120);
    SetBackColor(kScreenBack);
    forms::LayOut({
        {Label1, "Kullanıcı Seçimi", 120, 120, 2400, 255},
        {Combo1, "", 120, 390, 2880, 345},
        {Label2, "Kullanıcı Adı", 3120, 120, 2400, 255},
        {Text1, "", 3120, 390, 2880, 345},
        {Label3, "Giriş Şifresi", 6120, 120, 1800, 255},
        {Text2, "", 6120, 390, 1800, 345},
        {Check1, "AKTİF KULLANICI", 120, 900, 2880, 300},
        {Frame7, "SERVİSTEKİ GÖREVİ", 3120, 780, 6720, 600},
        {Op1, "YÖNETİCİ", 120, 240, 1800, 300, &Frame7},
        {Op2, "TEKNİSYEN", 2040, 240, 1800, 300, &Frame7},
        {Op3, "TEKNİSYEN + YÖNETİCİ", 3960, 240, 2640, 300, &Frame7},
        {Command2, "KAYDET", 8040, 120, 1440, 600},
        {Command1, " KAPAT", 9600, 120, 1440, 600},
        {Frame8, "KULLANICI YETKİLERİ", 120, kRightsTop, width, rightsHeight},
    });
    std::vector<forms::ControlDesign> design;
    for (int g = 1; g <= 6; ++g) {
        const GroupPlace& p = kGroupPlaces[static_cast<std::size_t>(g - 1)];
        design.push_back({Group[g], kGroups[static_cast<std::size_t>(g - 1)],
                          120 + p.column * (kGroupWidth + 120),
                          groupTop[static_cast<std::size_t>(g - 1)], kGroupWidth, GroupHeight(g),
                          &Frame8});
    }
    forms::LayOut(design);
    design.clear();
    // The row counter of each group 1 to 6; slot 0 is never used because group 0 rights are
    // skipped.
    std::array<int, 7> filled{};
    for (const Right& r : kRights) {
        forms::CheckBox& box = C[r.number];
        // A group 0 right still gets its box and caption but is never shown or tabbed to. Its
        // character is kept as stored on save.
        if (r.group == 0) {
            box.SetCaption(std::string(r.caption));
            box.SetVisible(false);
            box.SetTabStop(false);
            continue;
        }
        // Each right takes the next row of its group, in kRightsList order.
        const int row = filled[static_cast<std::size_t>(r.group)]++;
        design.push_back({box, r.caption, 120, 240 + row * kRowHeight, kGroupWidth - 240,
                          kRowHeight - 15, &Group[r.group]});
    }
    forms::LayOut(design);
    // The keyboard goes down each column of groups, through each group's boxes in turn.
    std::array<int, 6> drawn{1, 2, 3, 4, 5, 6};
    // Sorting by (column, top) gives the order 1, 2, 4, 3, 6, 5: each column from top to bottom,
    // left to right.
    std::ranges::sort(drawn, [&](int a, int b) {
        const auto at = [&](int g) {
            const auto i = static_cast<std::size_t>(g - 1);
            return std::pair{kGroupPlaces[i].column, groupTop[i]};
        };
        return at(a) < at(b);
    });
    std::vector<forms::Control*> tabOrder;
    for (int g : drawn)
        for (const Right& r : kRights)
            if (r.group == g) tabOrder.push_back(&C[r.number]);
    forms::SetTabOrder(tabOrder);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Label1, &Label2, &Label3, &Check1, &Frame7, &Op1, &Op2, &Op3, &Frame8})
        c->SetBackColor(kScreenBack);
    for (int g = 1; g <= 6; ++g) Group[g].SetBackColor(kScreenBack);
    // Every box from 1 to 60 gets the screen colour, the hidden ones too.
    for (int n = 1; n <= 60; ++n) C[n].SetBackColor(kScreenBack);
    Combo1.SetStyle(forms::ComboStyle::DropDownList);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Combo1, &Text1, &Text2})
        c->SetBackColor(kEntryBack);
    Text1.SetMaxLength(20);
    Text2.SetMaxLength(10);
    Text2.SetPasswordChar("*");
    Command1.SetFontBold(true);
    Command2.SetFontBold(true);

    Combo1.Click = [this] { Combo1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
}

void Form92::Form_Load() {
    Combo1.Clear();
    // Without this right the combo stays empty, and Command2_Click also refuses to save.
    if (app().Globals().HasRight(kUserSettingsRight)) FillUsers("");
}

bool Form92::Form_Unload() {
    program::ShowMainScreen(app());
    return false;
}

void Form92::FillUsers(const std::string& name) {
    std::vector<std::string> names;
    try {
        // On a database failure names stays empty.
        names = program::AllUserNames(program::OpenMainDb(app()));
    } catch (const db::DbError& e) {
        // Told; the list offers the new user only, whose save adds a row and overwrites none.
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    ShowUserList(names, name);
}

void Form92::ShowUserList(const std::vector<std::string>& names, const std::string& name) {
    Combo1.Clear();
    Combo1.AddItem(kNewUser);
    for (const std::string& n : names) Combo1.AddItem(n);
    // A name not in the list gives -1 and falls back to 0, the new user.
    const int index = name.empty() ? 0 : Combo1.FindItem(name);
    // Going through -1 first makes the next assignment a change of index even when it equals the
    // previous one.
    Combo1.SetListIndex(-1);
    Combo1.SetListIndex(index < 0 ? 0 : index);
}

void Form92::Combo1_Click() {
    // Set by Command2_Click around its own ShowUserList call.
    if (showingSaved_) return;  // the saved user was read with the save's list
    if (Combo1.ListIndex() <= 0) {
        // A new user: nothing stored to read.
        loaded_.SetRead();
        ShowUser(std::nullopt);
        return;
    }
    std::optional<program::UserAccount> user;
    const std::string chosen = Combo1.Text();
    const bool found = forms::LoadRow(*this, loaded_, [&] {
        user = program::ReadUser(program::OpenMainDb(app()), chosen);
        return user.has_value();
    });
    if (loaded_.state() == forms::LoadedRow::State::ReadFailed) return;  // told and closed
    // A user not found is shown as an empty account. Its empty shownName_ makes the next save a
    // new user.
    if (!found) MsgBox("Kullanıcı Bulunamadı...", forms::vbExclamation);
    ShowUser(user);
}

void Form92::ShowUser(const std::optional<program::UserAccount>& user) {
    shownName_ = user ? user->name : std::string();
    shownChangeCount_ = user ? user->changeCount : 0;
    // Stored rights shorter than kRightsLength are padded with '0', so indexing by right number
    // and by the role character stays in range.
    shownRights_ = user ? user->rights : std::string(program::kRightsLength, '0');
    if (shownRights_.size() < program::kRightsLength)
        shownRights_.resize(program::kRightsLength, '0');
    Text1.SetText(shownName_);
    Text2.SetText("");  // the stored password is never shown
    // A new user starts active.
    Check1.SetValue(!user || user->active ? forms::vbChecked : forms::vbUnchecked);
    for (const Right& r : kRights)
        C[r.number].SetValue(shownRights_[static_cast<std::size_t>(r.number - 1)] == '1'
                                 ? forms::vbChecked
                                 : forms::vbUnchecked);
    // '1', '2' and '3' pick Op1, Op2 and Op3; any other stored role character leaves all three
    // unset, while a new user gets Op2.
    const char role = shownRights_[program::kRoleCharacter - 1];
    Op1.SetValue(false);
    Op2.SetValue(false);
    Op3.SetValue(false);
    if (role == '1') Op1.SetValue(true);
    if (role == '2' || !user) Op2.SetValue(true);
    if (role == '3') Op3.SetValue(true);
}

void Form92::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == common::kKeyEnter) {
        keyAscii = 0;
        return;
    }
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form92::Command1_Click() {
    Unload();
}

void Form92::Command2_Click() {
    if (!app().Globals().HasRight(kUserSettingsRight)) return;
    // The name is normalised before the check, so a name that comes out empty is refused.
    const std::string name = program::StoredUserName(Text1.Text());
    if (name.empty()) {
        MsgBox("Kullanıcı Adını Belirtmelisiniz...", forms::vbExclamation);
        Text1.SetFocus();
        return;
    }
    // The shown boxes give their rights; the characters without a box are kept as stored.
    std::string rights = shownRights_;
    for (const Right& r : kRights)
        if (r.group != 0)
            rights[static_cast<std::size_t>(r.number - 1)] = C[r.number].Checked() ? '1' : '0';
    // If more than one option is somehow set, Op1 wins, then Op3, then Op2; with none set the role
    // is '0'.
    const char role = Op1.Value() ? '1' : Op3.Value() ? '3' : Op2.Value() ? '2' : '0';
    rights[program::kRoleCharacter - 1] = role;
    // The account carries the change count read with the user.
    const program::UserAccount account{name, rights, Check1.Checked(), shownChangeCount_};
    // Without a successful read of the shown user, loaded_ refuses the write.
    if (!forms::MayWrite(*this, loaded_)) return;
    program::UserSaveResult result = program::UserSaveResult::Saved;
    std::vector<std::string> names;
    std::optional<program::UserAccount> saved;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            try {
                // shownName_ names the stored user being changed and is empty for a new one. The
                // password goes as typed and may be empty.
                result = program::SaveUser(program::OpenMainDb(app()), shownName_, account,
                                           Text2.Text());
            } catch (const program::PasswordError& e) {
                // The new password could not be hashed: nothing was written.
                MsgBox(program::PasswordFailureText(program::kPasswordNotSavedText, e),
                       forms::vbExclamation);
                return false;
            }
            // Only these two results count as written; any other makes the save end as refused and
            // reach the switch below.
            return result == program::UserSaveResult::Saved ||
                   result == program::UserSaveResult::SavedBefore;
        },
        [&] {
            // The list and the user as stored now, read before anything is shown.
            const db::Database db = program::OpenMainDb(app());
            // Read in the second step, so the list and the user come back as stored after the
            // write.
            names = program::AllUserNames(db);
            saved = program::ReadUser(db, name);
        });
    if (end == forms::SaveEnd::SavedNotListed) {
        // The user list was not read again: the screen shows what it showed, and a second save
        // of the user as shown is refused as changed meanwhile, never written over.
        return;
    }
    if (end == forms::SaveEnd::Saved) {
        MsgBox(result == program::UserSaveResult::SavedBefore ? program::kSavedBefore
                                                              : "Kullanıcı Bilgileri Kaydedildi",
               forms::vbInformation);
        // Suppresses Combo1_Click's read while the new list selects the saved name.
        showingSaved_ = true;
        ShowUserList(names, name);
        showingSaved_ = false;
        // The shown data comes from the read just made, so it counts as loaded.
        loaded_.SetRead();
        ShowUser(saved);
        return;
    }
    // Any other end of the save shows nothing more here.
    if (end != forms::SaveEnd::Refused) return;
    switch (result) {
        case program::UserSaveResult::Saved:
        case program::UserSaveResult::SavedBefore:
            return;
        case program::UserSaveResult::NameTaken:
            MsgBox("Bu Kullanıcı Adı Zaten Kayıtlı...", forms::vbExclamation);
            return;
        case program::UserSaveResult::NotFound:
            MsgBox("Kullanıcı Bulunamadı...", forms::vbExclamation);
            return;
        case program::UserSaveResult::PasswordNeeded:
            MsgBox("Giriş Şifresini Belirtmelisiniz...", forms::vbExclamation);
            Text2.SetFocus();
            return;
        case program::UserSaveResult::ChangedElsewhere:
            // The input stays: the user can look at the stored one and choose again.
            MsgBox(program::kChangedElsewhere, forms::vbExclamation);
            return;
        case program::UserSaveResult::NoUserManager:
            MsgBox("Kullanıcı Ayarları Yetkisi Olan En Az Bir Aktif Kullanıcı Kalmalıdır...",
                   forms::vbExclamation);
            return;
    }
}

}  // namespace kavorin::settings
