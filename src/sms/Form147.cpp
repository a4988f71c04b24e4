/*
 * Lists the service records of one status, with a mobile number, whose logged messages of that
 * status number exactly the count chosen in Combo6. Form_Load opens the SMS log database beside
 * the main one and fills the lists. ListQuery selects the records by status, warranty and the
 * shared picks. RunFilter, asked once per run, reads every record's count from the log in one
 * grouped query and keeps a row only when its count equals the wanted one.
 */
#include "sms/Form147.h"

#include <array>
#include <memory>
#include <unordered_map>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"

namespace kavorin::sms {

namespace {

// RunFilter takes the wanted count from the chosen entry's text with common::Val, so each entry
// after the first starts with its count.
constexpr std::array<std::string_view, 6> kCounts = {"GÖNDERİLMEYENLER",    "1 SMS GÖNDERİLENLER",
                                                     "2 SMS GÖNDERİLENLER", "3 SMS GÖNDERİLENLER",
                                                     "4 SMS GÖNDERİLENLER", "5 SMS GÖNDERİLENLER"};

}  // namespace

Form147::Form147(forms::App& app)
    : RecipientList(app, "Form147", "147", "TOPLU SMS GÖNDER - SERVİSTEKİ CİHAZLAR") {
    // One filter row: the shared lists start at column 2, which leaves column 0 to the status list
    // and column 1 to the count list.
    LayOutShared(1, 2);
    forms::LayOut({
        {Label6, " SMS GÖNDERME SAYISI", FilterLeft(1), FilterTop(0), kFilterWidth, 240, &Frame2},
        {Combo6, "", FilterLeft(1), FilterTop(0) + 240, kFilterWidth, 360, &Frame2},
    });
    Label6.SetFontBold(true);
    SetFilterFont(Combo6);
    const std::vector<forms::Control*> order = {&Combo5, &Combo6,   &Combo4,   &Combo9,   &Combo7,
                                                &Combo3, &Command3, &Command1, &Command2, &Grid1};
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));
    Combo6.Click = [this] { FilterChanged(); };
}

void Form147::Form_Load() {
    LoadCommon();
    try {
        // A failed open leaves smsDb_ closed; RunFilter then returns nothing, so a run lists no
        // rows.
        smsDb_ = program::OpenSmsDb(app());
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    Combo6.Clear();
    for (std::string_view c : kCounts) Combo6.AddItem(c);
    Combo5.Clear();
    program::Values(app()).statuses.CopyTo(Combo5);
    // The last status in the list is the one chosen at first.
    if (Combo5.ListCount() > 0) Combo5.SetListIndex(Combo5.ListCount() - 1);
    // Position 0 of Combo6 is the entry for records never messaged in the chosen status.
    for (forms::ComboBox* l : {&Combo6, &Combo4, &Combo9, &Combo7, &Combo3}) l->SetListIndex(0);
    Timer1.SetEnabled(true);
}

bool Form147::Form_Unload() {
    smsDb_.Close();
    CloseCommon();
    return false;
}

std::string Form147::ListQuery() const {
    std::string q =
        "SELECT onarbilgi,Kayitno,Geltar,adsoy,Ceptel,Marka,Model,SeriNo,Durumu,toplam FROM Kayit "
        "WHERE Ceptel LIKE '5*'";
    q += " AND Durumu ='" + db::SqlText(common::Trimmed(Combo5.Text())) + "'";
    q += WarrantyCondition();
    q += PickConditions();
    q += " ORDER BY Kayitno;";
    return q;
}

std::optional<db::RowFilter> Form147::RunFilter() {
    // The messages of the status counted once for every record, in place of one count query
    // per listed record: the same counts.
    if (!smsDb_.IsOpen()) return std::nullopt;
    // Held through a shared pointer because the returned filter outlives this call and reads the
    // map for each row.
    auto sent = std::make_shared<std::unordered_map<std::int64_t, long>>();
    db::Recordset rs(smsDb_,
                     "SELECT smskno, COUNT(smsdurum) FROM tblsmsdata WHERE smsdurum='" +
                         db::SqlText(Combo5.Text()) + "' GROUP BY smskno;",
                     db::Recordset::ReadOnly{});
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs.IsNull(0)) (*sent)[rs.Integer(0)] = static_cast<long>(rs.Integer(1));
    const long wanted = static_cast<long>(common::Val(Combo6.Text()));
    return [sent, wanted](const db::ReadRow& row) {
        const auto it =
            sent->find(static_cast<std::int64_t>(common::Val(row.Text(RecipientColumn::RecordNo))));
        // A record missing from the log counts as 0, so the first entry lists the records that got
        // no message of this status, and "2 SMS GÖNDERİLENLER" keeps only records counted exactly
        // 2.
        return (it == sent->end() ? 0 : it->second) == wanted;
    };
}

}  // namespace kavorin::sms
