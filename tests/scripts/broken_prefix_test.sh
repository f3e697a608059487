#!/bin/bash
# A half-made or damaged template prefix is found and made again, instead of
# breaking every later run: each case damages a copy and asks for it.
set -u
source "$(dirname "$0")/../../scripts/wine-env.sh"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orlo-prefix-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail=0

check() {
  local name=$1
  if template_is_whole "$WORK/t"; then echo "ok: $name"; else echo "FAILED: $name"; fail=1; fi
}

ensure_template "$WORK/t" >/dev/null 2>&1; check "a new template is whole"

damage_cases=(
  "rm -f \$WORK/t/system.reg"
  ": > \$WORK/t/user.reg"
  "rm -f \$WORK/t/.orlo-template"
  "echo wine-0.0 > \$WORK/t/.orlo-template"
  "rm -f \$WORK/t/drive_c/windows/system32/kernel32.dll"
  "for d in \$WORK/t/drive_c/users/*/Documents; do rmdir \"\$d\" && ln -s \"\$HOME\" \"\$d\"; done"
)
for damage in "${damage_cases[@]}"; do
  eval "$damage"
  template_is_whole "$WORK/t" && { echo "FAILED: not seen as broken after: $damage"; fail=1; }
  ensure_template "$WORK/t" >/dev/null 2>&1
  check "made again after: $damage"
done

# No folder of a device reaches out of it into the host.
links=$(find "$WORK/t/drive_c/users" -type l)
[ -n "$links" ] && { echo "FAILED: links out of the prefix: $links"; fail=1; }

# A run killed during wineboot leaves only the partial folder.
rm -rf "$WORK/t"; mkdir -p "$WORK/t.partial/drive_c"
ensure_template "$WORK/t" >/dev/null 2>&1; check "made after an interrupted first run"
[ -e "$WORK/t.partial" ] && { echo "FAILED: partial folder left behind"; fail=1; }
exit $fail
