#include "service_print/ServiceForm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/Code128.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/print/Printer.h"

namespace kavorin::service_print {

namespace {

using print::Orientation;
using print::PaperSize;

constexpr PrinterTexts kFormPrinterTexts{"Servis Formu Yazıcısını Belirtmelisiniz..",
                                         " ADLI YAZICI BULUNAMADI",
                                         "Hata No  :", "YAZDIRMA HATASI"};

// What sets the A5 and the A4 page apart; everything else they share.
struct PageLayout {
    PaperSize paper;
    Orientation orientation;
    int top;                   // Y0 without the top tolerance
    std::array<int, 6> bands;  // B2 - B1, B3 - B2, ..., B7 - B6
    int row;                   // distance of the rows of the customer and device blocks
    int barcodeDown;           // top of the bars below B1
    int companyDown;           // the company line below B1
    int headerDown;            // the header strip's texts below B2
    int pieces;                // lines of the fault and of the work done
    bool contract;
};

constexpr PageLayout kA5Page{PaperSize::A5,
                             Orientation::Landscape,
                             200,
                             {1200, 550, 1300, 3000, 0, 1400},
                             260,
                             200,
                             100,
                             100,
                             2,
                             false};
constexpr PageLayout kA4Page{PaperSize::A4,
                             Orientation::Portrait,
                             400,
                             {1400, 650, 1500, 4800, 5400, 1600},
                             300,
                             300,
                             200,
                             150,
                             4,
                             true};

// The letterhead band's lines keep this far (twips) from the barcode, the frame and the header
// strip, and shrink to fit down to this size (points) at the least.
constexpr int kLetterheadGap = 100;
constexpr double kSmallestLetterhead = 4;
// The middle of the header strip, between its dividers at X0 + 2100 and X0 + 8100.
constexpr int kTitleMiddle = 5100;

// Positions are whole twips in 32 bits: a tolerance that takes one out of that range ends the
// print as an overflow.
int Checked(long long value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("position out of range");
    return static_cast<int>(value);
}
int Plus(int position, long long offset) {
    return Checked(static_cast<long long>(position) + offset);
}
int Whole(double value) {
    const double rounded = common::RoundHalfEven(value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("position out of range");
    return static_cast<int>(rounded);
}

double Number(const FormSettings& settings, int i) {
    return common::Val(settings[static_cast<std::size_t>(i)]);
}

// A text of the customer block (rows from B3) or the device block (rows from B4), in the left
// or the right column.
enum Column { Left, Right };
enum Block { Customer, Device };
struct Cell {
    Column column;
    Block block;
    int row;
    std::string text;
};

class PageDrawer {
  public:
    PageDrawer(print::Printer& printer, const ServiceFormJob& job, const PageLayout& page)
        : p_(printer), job_(job), page_(page) {
        s20_ = Number(job.settings, 20);
        x0_ = Whole(s20_ + 400);
        xr_ = Whole(s20_ + 11300);
        b_[1] = Plus(Whole(Number(job.settings, 30) + page.top), 100);
        for (std::size_t i = 0; i < page.bands.size(); ++i)
            b_[i + 2] = Plus(b_[i + 1], page.bands[i]);
    }

    void Draw() {
        Letterhead();
        Captions();
        Values();
        if (page_.contract) Contract();
        Footer();
        Frame();
    }

  private:
    int X(long long offset) const { return Plus(x0_, offset); }
    int B(int band, long long offset = 0) const { return Plus(b_[band], offset); }
    int RowY(Block block, int row) const {
        return B(block == Customer ? 3 : 4, static_cast<long long>(row) * page_.row);
    }

    void Font(const char* name, bool bold, double size) {
        p_.SetFontName(name);
        p_.SetFontBold(bold);
        p_.SetFontSize(size);
    }
    void TextAt(int x, int y, std::string_view text) {
        p_.SetCurrentX(x);
        p_.SetCurrentY(y);
        p_.Print(text);
    }
    // A title centred on the printable width, moved by the side tolerance as typed.
    void Centred(int y, std::string_view text) {
        p_.SetCurrentX((p_.ScaleWidth() - p_.TextWidth(text)) / 2 + s20_);
        p_.SetCurrentY(y);
        p_.Print(text);
    }
    void Flowing(std::string_view text) {
        p_.SetCurrentX(X(100));
        p_.Print(text);
    }

    // The size at which a text is no wider than `room`: its own size, or a smaller one (not
    // below kSmallestLetterhead points) for a long company, address or contact line.
    double FittingSize(std::string_view text, double size, double room) {
        p_.SetFontSize(size);
        for (int tries = 0; tries < 4 && size > kSmallestLetterhead; ++tries) {
            const double width = p_.TextWidth(text);
            if (width <= room) break;
            size = std::max(kSmallestLetterhead, std::floor(size * room / width * 2) / 2);
            p_.SetFontSize(size);
        }
        return size;
    }

    // The letterhead band: the company line and, each after a small spacer, the address and the
    // contact line, beside the barcode when it prints. A line too long for the room left of the
    // barcode (or of the frame) prints smaller, and the company line no larger than lets all
    // three lines stand inside the band: nothing runs into the barcode or the header strip.
    void Letterhead() {
        const RecordCopy& r = job_.record;
        const FormHeader& h = job_.header;
        const bool barcode = Number(job_.settings, 21) == 1;
        if (barcode) {
            double x = X(8600);
            common::PrintCode128(p_, x, B(1, page_.barcodeDown), 600, r.recordNo, 25, 12, true);
        }
        const double room = (barcode ? X(8600) : xr_) - kLetterheadGap - X(100);
        Font("Tahoma", true, 8);
        const double addressSize = FittingSize(h.address, 8, room);
        const double contactSize = FittingSize(h.contact, 8, room);
        p_.SetFontSize(3);
        const double spacer = p_.TextHeight("");
        p_.SetFontSize(addressSize);
        double below = spacer + p_.TextHeight(h.address) + spacer;
        p_.SetFontSize(contactSize);
        below += p_.TextHeight(h.contact);

        Font("Times New Roman", true, Number(job_.settings, 28));
        const double companySize = FittingSize(h.company, Number(job_.settings, 28), room);
        const double height = B(2, -kLetterheadGap) - B(1, page_.companyDown) - below;
        const double companyHeight = p_.TextHeight(h.company);
        if (companyHeight > height && height > 0) {
            p_.SetFontSize(std::max(kSmallestLetterhead,
                                    std::floor(companySize * height / companyHeight * 2) / 2));
        }
        TextAt(X(100), B(1, page_.companyDown), h.company);
        Font("Tahoma", true, 3);
        p_.Print("");
        p_.SetFontSize(addressSize);
        Flowing(h.address);
        p_.SetFontSize(3);
        p_.Print("");
        p_.SetFontSize(contactSize);
        Flowing(h.contact);
        p_.SetFontSize(8);
        const int y = B(2, page_.headerDown);
        TextAt(x0_, y, "KAYIT NO : " + r.recordNo);
        TextAt(X(8400), y, "GELİŞ TARİHİ : " + common::Trimmed(r.arrivalDate));
        // The title stands in the middle of the header strip, between its two dividers,
        // whatever paper the printer holds.
        p_.SetCurrentX(X(kTitleMiddle) - p_.TextWidth(h.formTitle) / 2);
        p_.SetCurrentY(y);
        p_.Print(h.formTitle);
    }

    int WorkRow() const { return 6 + page_.pieces; }

    void Captions() {
        const std::vector<Cell> captions = {
            {Left, Customer, 0, "GELDİĞİ YER"},   {Left, Customer, 1, "MÜŞTERİ ADI"},
            {Left, Customer, 2, "TELEFONLARI"},   {Left, Customer, 3, "ADRES BİLGİSİ"},
            {Left, Device, 0, "CİHAZ TÜRÜ"},      {Left, Device, 1, "CİHAZ SERİ NO"},
            {Left, Device, 2, "MARKA - MODEL"},   {Right, Device, 0, "FATURA TARİHİ"},
            {Right, Device, 1, "GARANTİ DURUMU"}, {Right, Device, 2, "TAKİP NUMARASI"},
            {Left, Device, 4, "AKSESUARLAR"},     {Left, Device, 5, "DIŞ GÖRÜNÜM"},
            {Left, Device, 6, "ARIZA BİLGİSİ"},   {Left, Device, WorkRow(), "YAPILAN İŞLEM"},
        };
        Font("Tahoma", true, 8);
        for (const Cell& c : captions)
            TextAt(X(c.column == Left ? 0 : 6300), RowY(c.block, c.row), c.text);
        // Colons beside every caption, the left column first.
        for (int row = 0; row <= 3; ++row) TextAt(X(1500), RowY(Customer, row), ":");
        for (const int row : {0, 1, 2, 4, 5, 6, WorkRow()}) TextAt(X(1500), RowY(Device, row), ":");
        for (int row = 0; row <= 2; ++row) TextAt(X(8200), RowY(Device, row), ":");
    }

    void Values() {
        const RecordCopy& r = job_.record;
        std::vector<Cell> values = {
            {Left, Customer, 0, r.dealer},      {Left, Customer, 1, r.customer},
            {Left, Customer, 2, r.mobilePhone}, {Left, Customer, 3, r.address},
            {Left, Device, 0, r.deviceType},    {Left, Device, 1, r.serialNo},
            {Left, Device, 2, r.brandModel},    {Left, Device, 4, r.accessories},
            {Left, Device, 5, r.damage},
        };
        for (int k = 1; k <= page_.pieces; ++k)
            values.push_back({Left, Device, 5 + k, common::LinePart(k, 100, r.complaint)});
        for (int k = 1; k <= page_.pieces; ++k)
            values.push_back(
                {Left, Device, WorkRow() + k - 1, common::LinePart(k, 100, r.workDone)});
        values.push_back({Right, Device, 0, r.invoiceDate});
        values.push_back({Right, Device, 1, r.warranty});
        values.push_back({Right, Device, 2, r.trackingNo});
        Font("Tahoma", false, 8);
        for (const Cell& c : values)
            TextAt(X(c.column == Left ? 1700 : 8400), RowY(c.block, c.row),
                   common::Trimmed(c.text));
    }

    void Contract() {
        p_.SetFontBold(true);
        p_.SetFontUnderline(true);
        p_.SetFontSize(8);
        Centred(B(5), job_.header.contractTitle);
        p_.SetFontUnderline(false);
        p_.SetFontBold(false);
        p_.SetFontSize(8);
        for (int i = 1; i <= 18; ++i)
            TextAt(X(100), B(5, 250LL * i + 100),
                   common::Trimmed(job_.settings[static_cast<std::size_t>(i)]));
    }

    void Footer() {
        const int y = B(6);
        Font("Tahoma", true, 8);
        p_.SetFontUnderline(true);
        TextAt(X(100), y, "TOPLAM ÜCRET");
        TextAt(X(2100), y, "TESLİM TARİHİ");
        TextAt(X(4100), y, "SERVİS YETKİLİSİ (İMZA - KAŞE)");
        TextAt(X(8100), y, "MÜŞTERİ (İMZA - KAŞE)");
        p_.SetFontUnderline(false);
        TextAt(X(100), B(6, 400), common::Trimmed(job_.record.fee));
        TextAt(X(2100), B(6, 400), common::Trimmed(job_.record.deliveryDate));
        TextAt(X(4100), B(6, 400), job_.userName);
    }

    void Frame() {
        const int left = X(-100);
        std::vector<int> rules = {B(1), B(2), B(3, -200), B(4, -200), B(5, -200)};
        if (page_.contract) rules.push_back(B(6, -200));
        rules.push_back(B(7));
        for (const int y : rules) p_.Line(left, y, xr_, y);
        p_.Line(xr_, B(1), xr_, B(7));
        p_.Line(left, B(1), left, B(7));
        p_.Line(X(2100), B(2), X(2100), B(3, -200));
        p_.Line(X(8100), B(2), X(8100), B(3, -200));
    }

    print::Printer& p_;
    const ServiceFormJob& job_;
    const PageLayout& page_;
    double s20_ = 0;
    int x0_ = 0;
    int xr_ = 0;
    std::array<int, 8> b_{};  // B1 to B7
};

}  // namespace

FormPage PageOfSettings(const FormSettings& settings) {
    return common::Val(settings[19]) == 1 ? FormPage::A5 : FormPage::A4;
}

PrintOutcome PrintServiceForm(print::Printer& printer, const ServiceFormJob& job, FormPage page) {
    if (auto message = ChoosePrinter(printer, job.printer, kFormPrinterTexts)) return message;
    const PageLayout& layout = page == FormPage::A5 ? kA5Page : kA4Page;
    const double copies = common::RoundHalfEven(common::Val(job.copies));
    if (copies < 1) return PrintMessage{std::string(kNoFormCopies), {}};
    return RunDocument(printer, kFormPrinterTexts, [&] {
        if (common::Val(job.settings[25]) == 1) printer.SetPaperSize(layout.paper);
        printer.SetOrientation(layout.orientation);
        printer.SetScaleMode(print::ScaleMode::Twips);
        for (double copy = 1; copy <= copies; ++copy) {
            PageDrawer(printer, job, layout).Draw();
            printer.NewPage();
        }
    });
}

}  // namespace kavorin::service_print
