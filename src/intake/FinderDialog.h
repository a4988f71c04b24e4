#pragma once
// The finders: a search list that writes the double-clicked entry into a field of the screen that
// opened it and closes. The opener writes its caller code into the hidden `Text1` ("1" intake
// screen, "7" record screen; read by its numeric value), places the finder, shows it and
// disables itself; closing, in any way, enables the opener again (see PickerTargets.h).
//
//   frm_cihturu_bul   device types (pick-list "6")   -> Combo4
//   frm_marka_bul     brands (pick-list "3")         -> Combo2 cleared, then Combo3
//   frm_model_bul     models of the brand in Text2   -> Combo2
//   frm_satfirma_bul  seller firms (pick-list "7")   -> Combo6 (intake screen only)

#include <string>
#include <string_view>

#include "intake/PickerTargets.h"
#include "intake/SearchListDialog.h"

namespace kavorin::intake {

class FinderDialog : public SearchListDialog {
  public:
    struct Member {
        ListLook look;
        PickField field;         // the caller's field that a pick writes
        int windowWidth = 4485;  // client area 'windowWidth' x 5550
        int searchWidth = 2100;
        int gridWidth = 4095;
    };

    FinderDialog(forms::App& app, std::string name, const Member& member);

    void Grid1_DblClick() override;

    forms::TextBox Text1{*this, "Text1"};  // the caller code

    // The caller key of Text1: "1" or "7" by its numeric value, "" for any other.
    std::string CallerKey() const;

  protected:
    void EnableOpener() override;
    // A row is an entry when its column 0 reads as a list code above 0 (not for models).
    virtual bool IsEntryRow(int row) const;
    // Writes the picked entry into the caller.
    virtual void WritePick(const std::string& entry);

    const Member& member() const { return member_; }

  private:
    Member member_;
};

// A finder over one pick-list of tblgeneltan.
class ListFinder : public FinderDialog {
  public:
    ListFinder(forms::App& app, std::string name, std::string_view listCode, const Member& member);

  protected:
    std::string LoadQuery() const override;
    std::string FullListQuery() const override;
    std::string SearchQuery(std::string_view search) const override;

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
    // Empties the caller's model box (list and text), then writes the brand.
    void WritePick(const std::string& entry) override;
};

class frm_satfirma_bul : public ListFinder {
  public:
    explicit frm_satfirma_bul(forms::App& app);
};

// Lists the models of the brand that the opener writes into `Text2`; its change starts the list.
class frm_model_bul : public FinderDialog {
  public:
    explicit frm_model_bul(forms::App& app);

    void Text2_Change();

    forms::TextBox Text2{*this, "Text2"};  // the brand, as the caller's brand box held it

  protected:
    std::string LoadQuery() const override { return {}; }
    std::string FullListQuery() const override;
    std::string SearchQuery(std::string_view search) const override;
    bool IsEntryRow(int) const override { return true; }
};

}  // namespace kavorin::intake
