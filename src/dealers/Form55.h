#pragma once
// The customer finder ("Müşteri Bul"): takes a returning customer's details from an earlier
// service record, found by name, mobile number or telephone number, and hands them to the intake
// screen or the invoice screen. The workshop keeps no customer table: it searches `Kayit`.

#include <string>
#include <string_view>

#include "dealers/PartyFinder.h"

namespace kavorin::dealers {

class Form55 : public PartyFinder {
  public:
    explicit Form55(forms::App& app);

    void Text1_Change();  // name
    void Text3_Change();  // mobile number
    void Text4_Change();  // telephone number

    // The search of each box for its trimmed term, letter for letter (an empty term runs too):
    // the customers whose name holds it, one row per distinct eight fields; the records whose
    // mobile or telephone number begins with it, in the order of that number.
    static db::NameSearch NameQuery(std::string_view term);
    static db::NameSearch GsmQuery(std::string_view term);
    static db::NameSearch PhoneQuery(std::string_view term);
    static constexpr std::string_view kOpeningQuery =
        "SELECT TOP 200 Gelyer,adsoy,Adres,Ceptel,Evtel,istel,email,mustcno FROM Kayit WHERE "
        "Gelyer='MÜŞTERİ' ORDER BY Kayitno DESC;";

    forms::Label Label1{*this, "Label1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::Label Label4{*this, "Label4"};
    forms::TextBox Text4{*this, "Text4"};

  protected:
    std::string OpeningQuery() const override { return std::string(kOpeningQuery); }
    std::string DefaultQuery() const override { return std::string(kOpeningQuery); }
    void HandToIntake(const intake::PartyFieldsHandOver& to, int row) override;
    void HandToInvoice(const InvoicePartyHandOver& to, int row) override;
};

}  // namespace kavorin::dealers
