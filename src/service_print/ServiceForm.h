#pragma once
// The plain service form: the print run that the A5 and the A4 form share (printer, paper,
// copies, the end of the document, failures) and the two pages it draws once per copy. The A5
// page prints in landscape position (its frame is wider than an A5 sheet standing upright), the
// A4 page, which carries the service contract, upright.

#include <string>
#include <string_view>

#include "platform/forms/Globals.h"
#include "service_print/PrintOutcome.h"
#include "service_print/RecordCopy.h"

namespace kavorin::print {
class Printer;
}

namespace kavorin::service_print {

// The service-form settings, element i the setting of key 100 + i.
using FormSettings = forms::OneBased<std::string, 40>;

enum class FormPage { A5, A4 };

inline constexpr std::string_view kNoFormCopies =
    "SERVİS FORMUNUN KOPYA SAYISI BELİRTİLMEMİŞ, FORM YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Servis Formu Ayarları";

// Setting 19 decides the page of the print dialog's service-form button: A5 only when its
// number value is exactly 1.
FormPage PageOfSettings(const FormSettings& settings);

struct ServiceFormJob {
    std::string printer;  // device name of the service-form printer, as the list shows it
    std::string copies;   // the number of copies as text
    const RecordCopy& record;
    const FormHeader& header;
    const FormSettings& settings;
    std::string userName;  // printed under the service's signature
};

// Prints the service form: one page per copy in one document. Gives the message to show, or
// nothing when the form printed or the print ended quietly; a number of copies below 1 prints
// nothing and says so.
PrintOutcome PrintServiceForm(print::Printer& printer, const ServiceFormJob& job, FormPage page);

}  // namespace kavorin::service_print
