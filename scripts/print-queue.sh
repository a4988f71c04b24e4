#!/usr/bin/env bash
# The printer the program prints on here (as root): the print service started when it does not
# run (a machine that restarted since the set-up has it stopped), and its PDF queue "KavorinPDF",
# which writes every job into a PDF file in the folder PDF of the printing user's home, made when
# it is missing. Run by the set-up and by the window tests that print.
set -uo pipefail
running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
if ! running; then
  /usr/sbin/cupsd || true
  for _ in $(seq 50); do running && break; sleep 0.1; done
fi
if running && ! lpstat -v KavorinPDF >/dev/null 2>&1; then
  lpadmin -p KavorinPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true
fi
exit 0
