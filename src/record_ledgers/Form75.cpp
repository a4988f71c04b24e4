/*
 * Shows the spare device lent with the record and lets the user cancel the lending. TakeHandOver
 * fills the brand, model and serial boxes from the handover, and Form_Load sets the state label.
 * The cancel button asks the opener to cancel the lending and then closes the dialog. Closing
 * enables the opener again.
 */
#include "record_ledgers/Form75.h"

#include "platform/forms/Design.h"
#include "record_ledgers/SpareDevices.h"

namespace kavorin::record_ledgers {

Form75::Form75(forms::App& app) : forms::Form(app, "Form75") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Yedek Cihaz Bilgisi", 6600, 2580);
    forms::LayOut({
        {Frame5, "", 120, 60, 6360, 1860},
        {Frame1, "Marka", 120, 240, 3000, 720, &Frame5},
        {Text4, "", 120, 270, 2760, 330, &Frame1},
        {Frame2, "Model", 3240, 240, 3000, 720, &Frame5},
        {Text5, "", 120, 270, 2760, 330, &Frame2},
        {Frame3, "Seri No", 120, 1020, 3000, 720, &Frame5},
        {Text6, "", 120, 270, 2760, 330, &Frame3},
        {Frame4, "Durumu", 3240, 1020, 3000, 720, &Frame5},
        {Label1, "", 120, 270, 2760, 330, &Frame4},
        {Command14, "  YEDEK CİHAZI İPTAL ET", 240, 2040, 3000, 480},
        {Command3, "KAPAT", 3240, 2040, 3000, 480},
    });
    // With Frame5 disabled, the boxes and the label inside it cannot be edited.
    Frame5.SetEnabled(false);
    for (forms::TextBox* t : {&Text4, &Text5, &Text6}) {
        t->SetMaxLength(25);
        t->SetAlignment(forms::Align::Center);
    }
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetBackColor(forms::vbBlue);
    Label1.SetForeColor(forms::vbWhite);
    Label1.SetFontBold(true);

    Command14.Click = [this] { Command14_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void Form75::Form_Load() {
    // The state shows kWithCustomer, whatever was handed over.
    Label1.SetCaption(kWithCustomer);
}

void Form75::TakeHandOver(const SpareInfoHandOver& handOver) {
    handOver_ = handOver;
    Text4.SetText(handOver.device.brand);
    Text5.SetText(handOver.device.model);
    Text6.SetText(handOver.device.serial);
}

bool Form75::Form_Unload() {
    handOver_.opener.Enable();
    return false;
}

void Form75::Command14_Click() {
    // Without an opener, the button only closes the dialog.
    if (SpareInfoOpener* opener = handOver_.opener.get()) opener->CancelSpareLending();
    Unload();
}

void Form75::Command3_Click() {
    Unload();
}

}  // namespace kavorin::record_ledgers
