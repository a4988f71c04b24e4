"""The workshop's paths through the real program in a window, with the keyboard as a person uses
it: what the screen tests without a window cannot see (focus, windows over one another, the
locale, the printer's state between jobs, files read by other programs).

    workshop_test.py NAME      runs one path (ctest runs each as its own test)

On a failure the screen is saved as window-NAME.png in the build folder.
"""

import os
import random
import subprocess
import sys
import time
import traceback
from pathlib import Path

from desktop import SKIP, Desktop, PrintJobs, Skip, pdf_ink, pdf_lines, pdf_page, pdf_words

# Places on the intake screen (twips in its client area): the small finder buttons beside the
# device type, the brand and the model, which the screen reaches with the mouse only.
TYPE_FINDER = (3097, 3997)
BRAND_FINDER = (6277, 3997)
MODEL_FINDER = (9457, 3997)
# The complaint picker's button beside the complaint.
COMPLAINT_PICKER = (14467, 5857)
# The printer box of the invoice screen.
INVOICE_PRINTER = (13720, 6990)

LISTS = [
    "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3', 'ARÇELİK'), ('3', 'BEKO'), "
    "('3', 'VESTEL'), ('6', 'ÇAMAŞIR MAKİNESİ'), ('6', 'BULAŞIK MAKİNESİ');",
    "INSERT INTO Model (Marka, Model) VALUES ('BEKO', 'D 9560'), ('BEKO', 'WMB 71443');",
]


def mark():
    """A customer name of the test's own."""
    return "PENCERE " + "".join(random.choice("ABCDEFGHKLMNPRSTUVYZ") for _ in range(6))


def is_sheet(size, paper):
    """The page is the paper, upright or across, to the millimetre."""
    return all(abs(a - b) <= 1 for a, b in zip(sorted(size), sorted(paper)))


def open_intake(d, main):
    d.wait_active(main)
    d.key("Return")  # the main screen opens with the focus on "CİHAZ KAYIT"
    return d.wait_window("Kavorin")


def fill_intake(d, customer, device=True, complaint=True):
    """Types a walk-in customer's intake with the keyboard from the customer name on, as the
    screen's Enter key leads from field to field, and saves it with Enter on the save button.
    Without device or complaint the fields keep what the finders and pickers wrote."""
    d.type(customer)
    d.key("Return", "Return")  # address
    d.type("05321234567")
    d.key(*["Return"] * 5)  # telephone, fax, e-mail, national id, device type
    if device:
        d.type("ÇAMAŞIR MAKİNESİ")
        d.key("Return")
        d.type("BEKO")
        d.key("Return")
        d.type("WMB 71443")
        d.key("Return")
    else:
        d.key("Return", "Return", "Return")  # the device as the finders left it
    d.type("SN-4711")
    d.key(*["Return"] * 4)  # invoice date, seller, tracking number, complaint
    if complaint:
        d.type("SU ALMIYOR")
    d.key(*["Return"] * 3)  # accessories, damage, the save button
    d.key("Return")


def choose_printer(d):
    """Puts the PDF queue into the printer box that has the focus."""
    d.key("ctrl+a")
    d.type("KavorinPDF")


def test_intake_print(d):
    """Intake, then the print dialog: a label, the service form on A5, a label again, each into the
    PDF queue as a page of its own: the label after the A5 form is the label before it."""
    # The service form on A5, its paper set by the print.
    d.start_program(LISTS + [
        "DELETE FROM tblgeneltan WHERE genkod IN ('119', '125');",
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('119', '1'), ('125', '1');",
    ])
    main = d.sign_in_first_manager()
    intake = open_intake(d, main)
    fill_intake(d, mark())
    dialog = d.wait_window("Servis Formu ve Barkod Etiketi Yazdır")
    d.wait_active(dialog)
    jobs = PrintJobs()
    # The dialog opens on its service-form button; back to its label printer box.
    d.key("shift+Tab", "shift+Tab", "shift+Tab")
    choose_printer(d)
    d.key("Tab")
    choose_printer(d)
    d.key("Tab", "Return")  # the label
    first_label = jobs.wait(d)
    d.key("Tab", "Return")  # the service form
    form = jobs.wait(d)
    d.key("shift+Tab", "Return")  # the label again
    second_label = jobs.wait(d)

    # An A5 sheet with the form across it: its frame's long lines run down the sheet's length.
    assert is_sheet(pdf_page(form), (148, 210)), f"the form is not on A5: {pdf_page(form)}"
    across, down = pdf_lines(form)
    long_side = 0 if pdf_page(form)[0] > pdf_page(form)[1] else 1
    assert (across, down)[long_side] > 180, f"the A5 form is not across its sheet: {across}, {down}"
    ink, _ = pdf_ink(form)
    assert ink > 0.005 and pdf_words(form) > 50, f"an empty form: ink {ink}, {pdf_words(form)} words"
    ink, box = pdf_ink(first_label)
    assert box is not None, "the label is empty"
    # Every job sets up its own page: nothing of the A5 form reaches the next label.
    assert pdf_page(second_label) == pdf_page(first_label), (
        f"label {pdf_page(first_label)}, after the A5 form {pdf_page(second_label)}")
    assert all(abs(a - b) <= 2 for a, b in zip(pdf_ink(second_label)[1], box)), (
        f"the label's print lies at {box}, after the A5 form at {pdf_ink(second_label)[1]}")
    # Escape closes the dialog as its close button does; the intake is ready for the next one.
    d.key("Escape")
    d.wait_gone(dialog)
    d.wait_active(intake)


def test_finder_keys(d):
    """The intake's finders and a phrase picker with the keyboard alone: the search typed, Down
    into the list and Enter pick, also before the list of the typed text has come; a finder closed
    with Escape, each dialog over the intake; a second "Cihaz Kayıt" brings the intake forward."""
    d.start_program(LISTS + [
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('17', 'SES YOK'), ('17', 'SU ALMIYOR');",
    ])
    main = d.sign_in_first_manager()
    intake = open_intake(d, main)

    # The main screen in front and "Cihaz Kayıt" again: the intake comes forward.
    d.x("xdotool", "windowactivate", "--sync", main)
    d.wait_active(main)
    d.key("Return")
    d.wait_active(intake)

    d.click(intake, *BRAND_FINDER)
    finder = d.wait_window("Marka Bul")
    transient = d.x("xprop", "-id", finder, "WM_TRANSIENT_FOR")
    assert int(transient.split()[-1], 16) == int(intake), f"the finder is not the intake's: {transient}"
    d.wait_active(finder)
    d.type("be")  # the list narrows to BEKO half a second later: the keys do not wait for it
    d.key("Down", "Return")
    d.wait_gone(finder)
    # The focus is back on the brand's finder button: Enter opens the finder again, Escape
    # closes it.
    d.wait_active(intake)
    d.key("Return")
    again = d.wait_window("Marka Bul")
    d.key("Escape")
    d.wait_gone(again)

    d.click(intake, *MODEL_FINDER)
    models = d.wait_window("BEKO Modeli Bul")  # the brand picked above
    d.wait_active(models)
    d.type("w")  # before the models are listed
    d.key("Return")  # Enter in the search box picks the only model left
    d.wait_gone(models)

    # Typed at once after the click, before the desktop has given the finder the keyboard.
    d.click(intake, *TYPE_FINDER)
    d.type("bu")
    d.key("Down", "Return")
    time.sleep(1)  # the finder has come and gone
    d.wait(lambda: not d.visible("^Cihaz Türü Bul$"), "the device type finder to close")
    d.wait_active(intake)

    # The complaint picker stays open for more phrases until Escape.
    d.click(intake, *COMPLAINT_PICKER)
    picker = d.wait_window("Şikayet Bilgisi Getir")
    d.wait_active(picker)
    d.type("ses")
    d.key("Down", "Return")
    d.key("Escape")
    d.wait_gone(picker)

    # The rest with the keyboard from the customer name; the picks stay.
    d.click(intake, 1500, 1000)
    fill_intake(d, mark(), device=False, complaint=False)
    dialog = d.wait_window("Servis Formu ve Barkod Etiketi Yazdır")
    d.key("Escape")
    d.wait_gone(dialog)
    rows = d.sql("SELECT kategori, Marka, Model, Sikayet FROM Kayit;")
    assert rows == [["BULAŞIK MAKİNESİ", "BEKO", "WMB 71443", "SES YOK"]], rows


# Where the workshop's invoice paper takes each element (twips): the buyer's block, the dates,
# the line columns from the code's place down, the totals and the total in words.
INVOICE_PLACES = {
    1: (600, 600), 2: (600, 900), 3: (600, 1200), 4: (600, 1500), 5: (6000, 600),
    6: (6000, 900), 7: (9000, 600), 8: (9000, 900), 9: (9000, 1200), 10: (600, 3000),
    11: (2000, 3000), 12: (7000, 3000), 13: (9000, 3000), 14: (11000, 3000), 15: (11000, 12000),
    16: (9000, 12400), 17: (11000, 12400), 18: (11000, 12800), 19: (600, 13200),
}


def test_invoice_print(d):
    """An invoice with a typed line, printed into the PDF queue on paper whose places the
    workshop has measured."""
    places = [f"('FAT_YAN_{i}', '{x}'), ('FAT_UST_{i}', '{y}')" for i, (x, y) in
              INVOICE_PLACES.items()]
    d.start_program([
        "DELETE FROM tblgeneltan WHERE substr(genkod, 1, 8) IN ('FAT_YAN_', 'FAT_UST_');",
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES " + ", ".join(places) + ";",
    ])
    main = d.sign_in_first_manager()
    d.wait_active(main)
    d.key("alt+k", "Right", "Right", "Down", "Return")  # İşlemler > Fatura Yazdır
    invoice = d.wait_window("Fatura Yazdır")
    d.wait_active(invoice)
    d.type(mark())
    d.key("Tab", "Tab", "Tab")  # past the two finder buttons to the address
    for value in ("KADIKÖY İSTANBUL", "02160000000", "KADIKÖY", "1234567890"):
        d.type(value)  # address, telephone, tax office and number
        d.key("Tab")
    d.key(*["Tab"] * 4, "Return")  # past the dates and the lines to "FATURAYA SATIR EKLE"
    line = d.wait_window("Fatura Satırı Ekle - Düzenle - Sil")
    d.wait_active(line)
    for value in ("X1", "1", "100"):
        d.type(value)
        d.key("Return")
    d.type("Deneme satırı")
    d.key("Return", "Return")  # to "KAYDET", which saves the line and closes
    d.wait_gone(line)
    d.wait_active(invoice)
    jobs = PrintJobs()
    d.click(invoice, *INVOICE_PRINTER)
    choose_printer(d)
    d.key("Tab", "Return")  # "FATURA YAZDIR"
    printed = jobs.wait(d)
    ink, _ = pdf_ink(printed)
    # The buyer's block and the dates (about a dozen words), the line (code, text, quantity,
    # price, amount), the totals and the total in words.
    assert ink > 0 and pdf_words(printed) >= 20, f"{pdf_words(printed)} words, ink {ink}"


def test_export_reader(d):
    """The parts list written into an Excel file and read back by another program. The desktop
    takes its time to say that it has no program for workbooks: the window answers meanwhile, an
    Enter typed then starts no second export, and one message says where the file went and that
    it could not be opened; the file is never handed to the opener."""
    opener = d.root / "opened.txt"
    asked = d.root / "asked.txt"
    bin_dir = d.root / "bin"
    bin_dir.mkdir()
    for name, script in (("xdg-open", f'printf "%s\\n" "$1" >> "{opener}"\n'),
                         ("xdg-mime", f'printf "%s\\n" "$*" >> "{asked}"\nsleep 3\n')):
        stub = bin_dir / name
        stub.write_text("#!/bin/sh\n" + script)
        stub.chmod(0o755)
    d.env["PATH"] = f"{bin_dir}:{d.env['PATH']}"
    d.start_program([
        "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, parbayifiyat, parsatfiyat, paradet,"
        " parminuyar, parminstok, parkutu) VALUES ('P-01', 'KAYIŞ', 45.5, 50, 60, 5, 1, 1, 'A1');",
        # Lists leave as Excel files (option 10).
        "DELETE FROM tblgeneltan WHERE genkod = '92';",
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('92', '0000000001');",
    ])
    main = d.sign_in_first_manager()
    d.wait_active(main)
    d.key("alt+s", "Right", "Right", "Down", "Down", "Return")  # Stok Modülü > Parça İşlemleri
    parts = d.wait_window("Parça İşlemleri")
    d.wait_active(parts)
    d.key("Return")  # "STOKTAKİ PARÇALARI GÖSTER", where the screen opens
    d.key("shift+Tab", "shift+Tab", "shift+Tab", "Return")  # "EXCEL DOSYA"
    reports = d.folder / "Raporlar"
    book = d.wait(lambda: next(iter(reports.glob("*.xlsx")), None), "the Excel file")
    d.wait(lambda: asked.exists(), "the desktop asked for the workbooks' program")
    d.key("Return")  # on the export button again while the desktop is asked
    failed = d.wait_window("DOSYA AÇMA HATASI")
    d.wait_active(failed)
    d.key("Return")
    d.wait_gone(failed)
    d.wait_active(parts)
    assert len(list(reports.glob("*.xlsx"))) == 1, list(reports.glob("*.xlsx"))
    assert not opener.exists(), opener.read_text()
    assert asked.read_text().split() == ["query", "default",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"], asked.read_text()
    reader = subprocess.run(
        ["/usr/bin/python3", "-c",
         "import sys, openpyxl\n"
         "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
         "for row in ws.iter_rows(values_only=True):\n"
         "    print('|'.join('' if v is None else repr(v) for v in row))\n", str(book)],
        capture_output=True, text=True)
    assert reader.returncode == 0, f"openpyxl cannot read {book.name}: {reader.stderr[-800:]}"
    rows = reader.stdout.splitlines()
    assert rows[0].startswith("'PARÇA KODU'|'PARÇA ADI'"), rows
    assert rows[1].startswith("'P-01'|'KAYIŞ'|45.5|50|60|5"), rows


TESTS = {
    "intake_print": test_intake_print,
    "finder_keys": test_finder_keys,
    "invoice_print": test_invoice_print,
    "export_reader": test_export_reader,
}


def main(name):
    test = TESTS[name]
    try:
        with Desktop() as d:
            try:
                test(d)
                d.end_program()
            except BaseException:
                shot = d.build / f"window-{name}.png"
                try:
                    d.shot(shot)
                    print(f"the screen: {shot}", file=sys.stderr)
                except Exception:
                    pass
                log = (d.root / "program.log")
                if log.exists() and log.read_text().strip():
                    print("program output:\n" + log.read_text()[-2000:], file=sys.stderr)
                raise
    except Skip as s:
        print(f"skipped: {s}")
        return SKIP
    except Exception:
        traceback.print_exc()
        return 1
    print(f"{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
