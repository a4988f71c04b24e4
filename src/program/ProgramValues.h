#pragma once
// The program-wide values that the main screen's cache load fills from the database: the
// pick-lists, the single settings (options, VAT rate and mode, CSV separator, ...), the settings
// arrays and layouts, the signed-in user's printer names and the highest record number. Screens
// read them here, never from another screen. One store per application object, so every test
// starts clean.
//
//   const program::ProgramValues& v = program::Values(app());
//   v.brands.CopyTo(Combo3);
//   if (v.OptionOn(program::Option::FreeDeviceType)) ...

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/forms/Globals.h"

namespace kavorin::forms {
class App;
class ComboBox;
}  // namespace kavorin::forms

namespace kavorin::program {

// A pick-list: kept in Turkish alphabetical order (as a sorted list box keeps it, an entry equal
// to others after them), or in the order the entries were added.
class PickList {
  public:
    enum class Order { Sorted, AsAdded };
    explicit PickList(Order order = Order::Sorted) : order_(order) {}

    void Add(std::string_view entry);
    void Clear() { items_.clear(); }
    const std::vector<std::string>& Items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Adds every entry to a list box, in this list's order.
    void CopyTo(forms::ComboBox& list) const;
    // Puts this list's entries in place of the list box's items; the box keeps its text.
    void ReplaceItemsOf(forms::ComboBox& list) const;

  private:
    Order order_;
    std::vector<std::string> items_;
};

// The layout arrays of one letterhead brand.
struct LetterheadLayout {
    forms::OneBased<std::string, 25> X;
    forms::OneBased<std::string, 25> Y;
    forms::OneBased<std::string, 25> General;
};

// The printer names of the signed-in user, as the per-user printer file keeps them.
struct PrinterNames {
    std::string labels;       // device and part labels
    std::string serviceForm;  // service forms
    std::string invoice;
    std::string waybill;
    std::string letterhead;  // letterhead service forms
};

struct ProgramValues {
    // Pick-lists.
    PickList users;                                    // user names
    PickList smsTemplates;                             // SMS template names
    PickList dealers;                                  // "MÜŞTERİ" and the dealers
    PickList technicians;                              // list "2"
    PickList brands;                                   // list "3"
    PickList outsideServices;                          // list "4", outside service centres
    PickList repairResults{PickList::Order::AsAdded};  // list "5"
    PickList deviceTypes;                              // list "6"
    PickList sellerFirms;                              // list "7"
    PickList incomeTypes;                              // list "8"
    PickList expenseTypes;                             // list "9"
    PickList statuses{PickList::Order::AsAdded};       // the status list
    PickList notePhrases;                              // list "12", operational notes
    PickList onSiteRegions;                            // list "13"

    // Single settings; a missing row leaves the text empty.
    std::string vatMode;            // "91"
    std::string optionFlags;        // "92", read with OptionOn
    std::string csvSeparator;       // "93"
    std::string warningDays;        // "94", working days before a record is overdue
    std::string defaultDeviceType;  // "95"
    std::string vatRate;            // "96", percent
    std::string webCompanyCode;     // "902"

    // Option n (from 1) of the option flags is on: its character is "1".
    bool OptionOn(int n) const;

    // Settings arrays (one setting per element, from 1) and the printed forms' layouts.
    forms::OneBased<std::string, 40> ServiceFormSettings;
    forms::OneBased<std::string, 60> ServiceLabelSettings;
    forms::OneBased<std::string, 20> SmsSettings;
    forms::OneBased<std::string, 20> WebSettings;
    forms::OneBased<std::string, 60> PartLabelSettings;
    forms::OneBased<std::string, 25> InvoiceX;
    forms::OneBased<std::string, 25> InvoiceY;
    forms::OneBased<std::string, 25> InvoiceGeneral;
    // Letterhead layouts of the three brands: Letterhead[1] .. Letterhead[3].
    forms::OneBased<LetterheadLayout, 3> Letterhead;
    // The failure of the last read of the settings above, when it failed: they then hold
    // nothing read, and a screen that shows them must not write them back.
    std::optional<db::DbError> settingsReadFailure;

    PrinterNames printers;
    // The highest record number, as the last status count found it ("" before the first).
    std::string highestRecordNo;
};

// The store of the application object, created empty on first use.
ProgramValues& Values(forms::App& app);

// A screen that keeps copies of the pick-lists while it is open takes them again after every
// cache load, so an entry added in the definitions reaches it without reopening it.
class PickListCopier {
  public:
    virtual void PickListsReloaded() = 0;

  protected:
    ~PickListCopier() = default;
};

// Tells every loaded screen that copies the pick-lists that the cache was loaded again.
void HandOutPickLists(forms::App& app);

}  // namespace kavorin::program
