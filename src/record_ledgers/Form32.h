#pragma once
// The spare-device list ("Yedek Cihaz İşlemleri"): every spare device with its whereabouts and
// the record it is lent under, searchable by brand or serial number, exported, and opening the
// spare-device card `Form33` for a new device or the one double-clicked.

#include <string>
#include <string_view>

#include "record_ledgers/LedgerHandOvers.h"
#include "record_ledgers/SpareGridScreen.h"

namespace kavorin::record_ledgers {

class Form32 : public SpareGridScreen, public SpareCardOpener {
  public:
    explicit Form32(forms::App& app);
    ~Form32() override;

    // The card saved or deleted a device: the list reloads (Timer2).
    void SpareListChanged() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Grid1_DblClick() override;
    void Command1_Click();   // " YENİ YEDEK CİHAZ EKLE"
    void Command20_Click();  // " EXCEL DOSYA"
    void ReloadSpareList();  // Timer2, switched on by the card

    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::Timer Timer2{*this, "Timer2", 250, false};

  protected:
    db::ListQuery Query(SpareFilter filter, std::string_view search) const override;

  private:
    void OpenCard(const std::string& key);
};

}  // namespace kavorin::record_ledgers
