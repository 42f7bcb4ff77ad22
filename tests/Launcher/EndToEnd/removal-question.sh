#!/usr/bin/env bash
# The launcher on a desktop: a build that removes an earlier version asks first, in a message box titled by its
# caption that shows its question. "No" ends it with nothing run; "Yes" runs the run-time installers and the
# earlier version's uninstaller, then installs the package with msiexec.
# Usage: removal-question.sh LAUNCHER PAYLOADS   (a launcher built with the payloads of tests/Launcher/CMakeLists.txt)
set -euo pipefail
source "${ORVO_E2E_LIB:?run me through orvo_add_xvfb_test}"
launcher=${1:?usage: removal-question.sh LAUNCHER PAYLOADS}
payloads=${2:?usage: removal-question.sh LAUNCHER PAYLOADS}
work=$(mktemp -d "${TMPDIR:-/tmp}/launcher-e2e.XXXXXX")
trap '[[ -z "${E2E_PID:-}" ]] || e2e_stop "$E2E_PID"; rm -rf "$work"' EXIT

# The installers and msiexec are logging stand-ins.
mkdir -p "$work/bin"
cp "$payloads/log_program.sh" "$work/bin/msiexec"
export PATH="$work/bin:$PATH" BRAMWICK_TEST_LOG="$work/log.txt"
caption=$(cat "$payloads/caption.txt")
question=$(cat "$payloads/question.txt")

e2e_start "$work/no.out" "$launcher" -quiet
box=$(e2e_wait_title "$caption" 60)
e2e_wait_until "$E2E_TIMEOUT" "the question box stays blank" e2e_expect_not_blank "$box" "$work/question.png"
seen=$(e2e_read_text "$work/question.png" | tr '\n' ' ')
[[ "$seen" == *"$question"* ]] || e2e_fail "the box does not ask '$question': it reads $seen"
e2e_answer_box "$caption" 2 "$E2E_PID" # No
e2e_wait_exit "$E2E_PID" 60
((E2E_EXIT_CODE == 0)) || e2e_fail "after No the launcher ended with $E2E_EXIT_CODE"
[[ ! -e "$work/log.txt" ]] || e2e_fail "after No something still ran: $(cat "$work/log.txt")"

e2e_start "$work/yes.out" "$launcher" -quiet
e2e_answer_box "$caption" 1 "$E2E_PID" # Yes
e2e_wait_exit "$E2E_PID" 60
((E2E_EXIT_CODE == 0)) || e2e_fail "after Yes the launcher ended with $E2E_EXIT_CODE"
grep -q '/vcredist_x86\.exe|/q|/norestart$' "$work/log.txt" || e2e_fail "no run-time installer ran: $(cat "$work/log.txt")"
grep -q '/orvo_isu\.exe$' "$work/log.txt" || e2e_fail "the earlier version's uninstaller did not run: $(cat "$work/log.txt")"
tail -n 1 "$work/log.txt" | grep -q "^$work/bin/msiexec|/i|.*/CorvexInstaller\.msi|/quiet$" ||
    e2e_fail "the package was not installed last: $(cat "$work/log.txt")"
echo "the launcher asked before removing the earlier version"
