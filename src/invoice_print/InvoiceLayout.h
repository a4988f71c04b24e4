#pragma once
// The invoice layout: where each of the 19 printed elements of an invoice stands on the
// pre-printed paper (X and Y in twips from the printable area's top left corner; for the
// right-aligned elements X is the right edge of the text), and the general settings. The layout
// lives in the program-wide arrays InvoiceX, InvoiceY and InvoiceGeneral (elements 1 to 25),
// stored under FAT_YAN_i, FAT_UST_i and FAT_GEN_i.

#include <array>
#include <string_view>

namespace kavorin::invoice_print {

inline constexpr int kInvoiceElements = 19;  // printed elements; 20 to 25 are spare
inline constexpr int kInvoiceSettings = 25;  // elements of each layout array

// The general settings that the program reads.
namespace InvoiceGeneral {
inline constexpr int Bold = 1;             // "1" bold, "0" regular
inline constexpr int VatIncluded = 2;      // hidden switch, read by nothing
inline constexpr int DefaultVatRate = 10;  // hidden box, read by nothing
inline constexpr int FontSize = 11;        // points
inline constexpr int AddressLength = 12;   // characters of the first address line
inline constexpr int LinesPerInvoice = 14;
}  // namespace InvoiceGeneral

// The line columns: their Y is the Y of element 10, where the block of lines begins.
inline constexpr int kFirstLineElement = 10;
inline constexpr int kLastLineElement = 14;

enum class Edge { Left, Right };

struct InvoiceElement {
    std::string_view caption;  // as the layout settings screen names it
    Edge edge;                 // where X holds the text
};

// Elements 1 to 19 at [i - 1].
inline constexpr std::array<InvoiceElement, kInvoiceElements> kInvoiceElementTable = {{
    {"Ünvan Bilgisi", Edge::Left},    {"Adres Bilgisi 1", Edge::Left},
    {"Adres Bilgisi 2", Edge::Left},  {"Telefon Bilgisi", Edge::Left},
    {"Vergi Dairesi", Edge::Left},    {"Vergi Numarası", Edge::Left},
    {"Düzenleme Tarihi", Edge::Left}, {"Düzenleme Saati", Edge::Left},
    {"Sevk Tarihi", Edge::Left},      {"Kodu", Edge::Left},
    {"Açıklama", Edge::Left},         {"Miktar", Edge::Left},
    {"Birim Fiyat", Edge::Right},     {"Tutar", Edge::Right},
    {"Toplam", Edge::Right},          {"KDV Oranı", Edge::Left},
    {"KDV Tutarı", Edge::Right},      {"Genel Toplam", Edge::Right},
    {"Yazı İle Toplam", Edge::Left},
}};

inline constexpr const InvoiceElement& Element(int i) {
    return kInvoiceElementTable[static_cast<std::size_t>(i - 1)];
}

inline constexpr std::string_view kNoInvoicePrinter = "FATURA YAZICISINI BELİRTMEDİNİZ";

}  // namespace kavorin::invoice_print
