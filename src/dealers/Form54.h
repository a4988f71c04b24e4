#pragma once
// The dealer finder ("Bayi Bul"): finds a dealer by any part of its name and hands its name and
// contact data to the intake screen or the invoice screen. "YENİ BAYİ KAYDET" adds a dealer that
// is not on file yet through the quick new dealer, after which the new name is searched for.

#include <string>
#include <string_view>

#include "dealers/PartyFinder.h"

namespace kavorin::dealers {

class Form54 : public PartyFinder, public NewDealerOpener {
  public:
    explicit Form54(forms::App& app);

    // The quick new dealer saved a dealer: it is searched for by its name.
    void DealerAdded(const std::string& name) override;

    void Text2_Change();
    void Command32_Click();  // "YENİ BAYİ KAYDET"

    // The search of a trimmed search text; none for an empty one (the default list).
    static db::ListQuery SearchQuery(std::string_view search);
    static constexpr std::string_view kDefaultQuery =
        "SELECT TOP 200 mstrno,mstrunvan,mstradres,mstrcep,mstrev,mstris,mstrmail,mstrverda,"
        "mstrverno FROM musteri WHERE mstrkod='S' ORDER BY mstrunvan;";

    forms::Label Label1{*this, "Label1"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command32{*this, "Command32"};

  protected:
    std::string OpeningQuery() const override { return {}; }
    std::string DefaultQuery() const override { return std::string(kDefaultQuery); }
    void HandToIntake(const intake::PartyFieldsHandOver& to, int row) override;
    void HandToInvoice(const InvoicePartyHandOver& to, int row) override;
};

}  // namespace kavorin::dealers
