#pragma once
// What the dialogs of this folder take from the screens that open them (the record screen and
// the intake screen), and what they give back.

#include <string>

#include "platform/forms/Forms.h"
#include "program/HandOver.h"
#include "program/RecordNumber.h"

namespace kavorin::record_ledgers {

// The record screen as its side dialogs see it: the used parts (Form37), the payments (Form72)
// and the operational log (Form71).
class RecordSide {
  public:
    // The money boxes of the record as they show: the total, paid and remaining amounts.
    struct PaymentTexts {
        std::string total;
        std::string paid;
        std::string remaining;
    };

    virtual std::string DealerName() const = 0;  // the dealer, or "MÜŞTERİ"
    virtual bool Warranted() const = 0;          // under warranty or service warranty
    virtual bool NormalService() const = 0;      // normal (not on-site) service
    virtual PaymentTexts Payments() const = 0;
    // A part was used on the record: the record screen reads its parts again.
    virtual void UsedPartsChanged() = 0;
    // The cash book changed: the record screen sums the payments again.
    virtual void PaymentsChanged() = 0;

  protected:
    ~RecordSide() = default;
};

struct RecordSideHandOver {
    program::ScreenRef<RecordSide> record;  // enabled again when the dialog closes
    program::RecordNumber number;
};

// A spare device as the lend dialog picked it, or as the record lent it: the key as decimal text
// and the brand, model and serial number as the list showed them.
struct SparePick {
    std::string ycid;
    std::string brand;
    std::string model;
    std::string serial;
};

// The lend dialogs (Form34 at intake, Form76 on the record screen): when the dialog closes it
// hands the pick back, or nullptr when it closed without one, then enables the opener.
class SpareLendOpener {
  public:
    virtual void SparePicked(const SparePick* pick) = 0;

  protected:
    ~SpareLendOpener() = default;
};

struct SpareLendHandOver {
    program::ScreenRef<SpareLendOpener> opener;
};

// The spare-device information of the record screen (Form75): the device lent with the record,
// and the cancellation of the lending.
class SpareInfoOpener {
  public:
    virtual void CancelSpareLending() = 0;

  protected:
    ~SpareInfoOpener() = default;
};

struct SpareInfoHandOver {
    program::ScreenRef<SpareInfoOpener> opener;  // enabled again when the dialog closes
    SparePick device;
};

// The spare-device card (Form33), opened by the spare-device list: the device's key ("0" for a
// new device); after a save or a deletion the list reloads.
class SpareCardOpener {
  public:
    virtual void SpareListChanged() = 0;

  protected:
    ~SpareCardOpener() = default;
};

struct SpareCardHandOver {
    program::ScreenRef<SpareCardOpener> opener;  // enabled again when the card closes
    std::string key;
};

// The files of a record (frmresim): the record, and its status (a completed record's files may
// need a right).
struct RecordFilesHandOver {
    program::ScreenRef<> opener;  // enabled again when the dialog closes
    program::RecordNumber number;
    std::string status;
};

// The files chosen at intake (frmgelresim): queued in the intake screen's grid until the save
// copies them.
struct IntakeFilesHandOver {
    program::ScreenRef<> opener;  // enabled again when the dialog closes
    program::FieldRef<forms::FlexGrid> queue;
};

}  // namespace kavorin::record_ledgers
