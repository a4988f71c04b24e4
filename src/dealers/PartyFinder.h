#pragma once
// What the dealer finder and the customer finder share: a white band with the search boxes and
// the close button over a list bound to the main database. A change of a search box empties the
// list at once and queues the box's query; the one-shot `Timer1` runs it once typing pauses, after
// a wait that grows with the number of service records. A double click hands the current row to
// the opener by its caller code (`txtform`): "1" the intake screen, "2" the invoice screen; any
// other code writes nothing. Closing, however it happens, enables the opener again.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "dealers/DealerHandOvers.h"
#include "intake/PickHandOvers.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Design.h"
#include "platform/forms/Forms.h"
#include "platform/forms/GridColumns.h"

namespace kavorin::dealers {

class PartyFinder : public forms::Form,
                    public program::TakesHandOver<intake::PartyFieldsHandOver>,
                    public program::TakesHandOver<InvoicePartyHandOver> {
  public:
    // One step of the wait table: above this highest record number, this many milliseconds.
    struct DelayStep {
        double above;
        int ms;
    };
    struct Look {
        std::string_view caption;
        std::span<const forms::GridColumn> columns;
        int firstDelay;                     // the wait of the smallest databases
        std::span<const DelayStep> delays;  // each step that holds overrides the ones before
    };

    PartyFinder(forms::App& app, std::string name, const Look& look);
    ~PartyFinder() override;

    void TakeHandOver(const intake::PartyFieldsHandOver& handOver) override;
    void TakeHandOver(const InvoicePartyHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Timer1_Timer();
    void Grid1_DblClick();
    void Command2_Click();  // "EKRANI KAPAT"
    void UpperBox_KeyPress(int& keyAscii);

    // The wait before a search, from the highest service record number.
    static int SearchDelay(double highestRecord, int firstDelay, std::span<const DelayStep> steps);

    forms::TextBox txtform{*this, "txtform"};  // the caller code
    db::ListQuery txtsorgu;                    // the query of the next search
    forms::Frame Frame6{*this, "Frame6"};      // the white band
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    db::DataControl Data2;

  protected:
    // The query that the opening queues ("" leaves it to the first tick).
    virtual std::string OpeningQuery() const = 0;
    // The query a tick runs when none is queued.
    virtual std::string DefaultQuery() const = 0;
    // Writes the picked row into the intake screen's or the invoice screen's fields.
    virtual void HandToIntake(const intake::PartyFieldsHandOver& to, int row) = 0;
    virtual void HandToInvoice(const InvoicePartyHandOver& to, int row) = 0;

    // A search box changed: the list keeps its header row, the query waits for the pause.
    void QueueSearch(db::ListQuery query);
    // The band, its labels and the list: a fixed window of the finders' size.
    void PlaceFinder(std::initializer_list<forms::ControlDesign> band);
    void StyleSearchBox(forms::TextBox& box, forms::Label& label);
    // The search boxes in their tab order: the list follows them, Down goes into it and Enter
    // picks its current row (SearchListKeys.h).
    void SearchBoxes(std::initializer_list<forms::TextBox*> boxes);
    std::string_view Cell(int row, int col) const { return Grid1.TextMatrix(row, col); }

    static void Put(const program::FieldRef<forms::TextBox>& field, std::string_view text);

  private:
    Look look_;
    intake::PartyFieldsHandOver intake_;
    InvoicePartyHandOver invoice_;
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::dealers
