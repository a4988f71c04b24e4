#pragma once
// What the invoice report hands the line deletion screen: the line's key and its invoice's key,
// and the report itself, whose line list is emptied after a deletion and which is enabled again
// when the deletion screen closes.

#include <string>

#include "program/HandOver.h"

namespace kavorin::stock_invoices {

class InvoiceReport {
  public:
    // A line was deleted: the report's line list goes back to its header row.
    virtual void LineDeleted() = 0;

  protected:
    ~InvoiceReport() = default;
};

struct LineDeletionHandOver {
    program::ScreenRef<InvoiceReport> report;
    std::string lineKey;     // asparid
    std::string invoiceKey;  // asparfatid
};

}  // namespace kavorin::stock_invoices
