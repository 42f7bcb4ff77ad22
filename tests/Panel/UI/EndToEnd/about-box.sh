#!/usr/bin/env bash
# Help → About shows the About dialog; a click on the logo opens the support address in the web opener; OK
# closes the dialog.
set -euo pipefail
source "${ORVO_E2E_LIB:?}"
source "$(dirname "${BASH_SOURCE[0]}")/tessaly-e2e.sh"
tessaly_setup "$@"

tessaly_start
tessaly_menu TESSALY_MENU_HELP TESSALY_MENU_ABOUT
tessaly_answer_dialog "About" TESSALY_ABOUT_LOGO TESSALY_ABOUT_OK
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ -s "$work/opened" ]]; do
    ((SECONDS <= deadline)) || { e2e_fail "the logo opened nothing"; exit 1; }
    sleep 0.1
done
grep -qx "https://tessaly.example.org/support" "$work/opened" || e2e_fail "the logo opened: $(cat "$work/opened")"
tessaly_close_and_expect_exit
echo "the About dialog opened the support address"
