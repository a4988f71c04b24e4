#pragma once
// The finders: a search list that writes the double-clicked entry into a field of the screen that
// opened it and closes. The opener hands over itself and its field (FinderHandOver), then
// disables itself; closing, in any way, enables the opener again.
//
//   frm_cihturu_bul   device types (pick-list "6")   -> the opener's device type
//   frm_marka_bul     brands (pick-list "3")         -> the model emptied, then the brand
//   frm_model_bul     models of the brand in Text2   -> the opener's model
//   frm_satfirma_bul  seller firms (pick-list "7")   -> the opener's seller firm

#include <string>
#include <string_view>

#include "intake/PickHandOvers.h"
#include "intake/SearchListDialog.h"

namespace kavorin::intake {

class FinderDialog : public SearchListDialog, public program::TakesHandOver<FinderHandOver> {
  public:
    struct Member {
        ListLook look;
        int windowWidth = 4485;  // client area 'windowWidth' x 5550
        int searchWidth = 2100;
        int gridWidth = 4095;
    };

    FinderDialog(forms::App& app, std::string name, const Member& member);

    void TakeHandOver(const FinderHandOver& handOver) override;
    void Grid1_DblClick() override;

  protected:
    void EnableOpener() override;
    // A row is an entry when its column 0 reads as a list code above 0 (not for models).
    virtual bool IsEntryRow(int row) const;
    // Writes the picked entry into the caller.
    virtual void WritePick(const std::string& entry);

    const Member& member() const { return member_; }
    const FinderHandOver& handOver() const { return handOver_; }

  private:
    Member member_;
    FinderHandOver handOver_;
};

// A finder over one pick-list of tblgeneltan.
class ListFinder : public FinderDialog {
  public:
    ListFinder(forms::App& app, std::string name, std::string_view listCode, const Member& member);

  protected:
    std::string LoadQuery() const override;
    std::string FullListQuery() const override;
    db::NameSearch SearchQuery(std::string_view search) const override;

  private:
    std::string listCode_;
};

class frm_cihturu_bul : public ListFinder {
  public:
    explicit frm_cihturu_bul(forms::App& app);
};

class frm_marka_bul : public ListFinder {
  public:
    explicit frm_marka_bul(forms::App& app);

  protected:
    // Empties the opener's model box (list and text), then writes the brand.
    void WritePick(const std::string& entry) override;
};

class frm_satfirma_bul : public ListFinder {
  public:
    explicit frm_satfirma_bul(forms::App& app);
};

// Lists the models of the brand handed over, which goes into `Text2`; its change starts the list.
class frm_model_bul : public FinderDialog {
  public:
    explicit frm_model_bul(forms::App& app);

    void TakeHandOver(const FinderHandOver& handOver) override;
    void Text2_Change();

    forms::TextBox Text2{*this, "Text2"};  // the brand, as the opener's brand box held it

  protected:
    std::string LoadQuery() const override { return {}; }
    std::string FullListQuery() const override;
    db::NameSearch SearchQuery(std::string_view search) const override;
    bool IsEntryRow(int) const override { return true; }
};

}  // namespace kavorin::intake
