#!/bin/bash
# Language texts, checked on the source tree (runs in bash, not under Wine):
# - common/TextIds.h names each text number once, within 0..186, and its
#   kAllTextIds list holds exactly the names it defines;
# - every data/lang/*.lang.txt is in the shape the reader takes without
#   surprises: from the first section on only section headers, "lang", NUMBER=TEXT
#   entries (a number within 0..186, given once, with a text) and notes that
#   start with ";" and hold no "=" (which would make an entry of them, read as
#   text 0) and no "[" (which would start a section);
# - every GetText(...) in bar/, common/, config/ and tools/ (and orlocfg's
#   Text(...) in config/) that names a number, as a literal or a kText name,
#   names one that TextIds.h defines and english.lang.txt holds.
#
# Usage: text_ids_check.sh ROOT          check the tree at ROOT
#        text_ids_check.sh --self-test ROOT
#                                        check that a broken copy of ROOT fails
set -u

readonly kHighest=186

check_tree() {
  local root=$1 failures=0
  local ids="$root/common/TextIds.h" english="$root/data/lang/english.lang.txt"
  fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

  [ -f "$ids" ] || { echo "FAIL: no $ids"; return 1; }
  [ -f "$english" ] || { echo "FAIL: no $english"; return 1; }

  # name number, one line per constant
  local table
  table=$(sed -n 's/^inline constexpr int \(kText[A-Za-z0-9_]*\) = \([0-9][0-9]*\);.*/\1 \2/p' "$ids")
  [ -n "$table" ] || fail "TextIds.h defines no kText constant"
  local dup
  dup=$(awk '{print $1}' <<<"$table" | sort | uniq -d)
  [ -z "$dup" ] || fail "TextIds.h defines these names twice: $dup"
  dup=$(awk '{print $2}' <<<"$table" | sort -n | uniq -d)
  [ -z "$dup" ] || fail "TextIds.h names these numbers twice: $dup"
  local out
  out=$(awk -v h=$kHighest '$2 > h {print $1 "=" $2}' <<<"$table")
  [ -z "$out" ] || fail "TextIds.h numbers outside 0..$kHighest: $out"

  local listed defined
  listed=$(sed -n '/kAllTextIds\[\] = {/,/};/p' "$ids" | grep -o 'kText[A-Za-z0-9_]*' | sort)
  defined=$(awk '{print $1}' <<<"$table" | sort)
  [ -n "$listed" ] || fail "TextIds.h has no kAllTextIds list"
  local missing extra
  missing=$(comm -23 <(echo "$defined") <(echo "$listed" | sort -u))
  extra=$(comm -13 <(echo "$defined") <(echo "$listed" | sort -u))
  dup=$(uniq -d <<<"$listed")
  [ -z "$missing" ] || fail "kAllTextIds lacks: $missing"
  [ -z "$extra" ] || fail "kAllTextIds names what TextIds.h does not define: $extra"
  [ -z "$dup" ] || fail "kAllTextIds lists twice: $dup"

  # The shape of every language file.
  local file problems
  for file in "$root"/data/lang/*.lang.txt; do
    problems=$(awk -v h=$kHighest '
      /^\[/ { started = 1; section = $0
              if ($0 != "[common]" && $0 != "[config]") print NR ": unknown section " $0
              next }
      !started { if (index($0, "[")) print NR ": \"[\" before the first section starts one"; next }
      /^$/ { next }
      /^;/ { if (index($0, "=") || index($0, "[") || index($0, "]")) print NR ": a note with = or brackets"; next }
      /^lang=./ { if (section != "[common]") print NR ": lang outside [common]"; if (lang++) print NR ": lang twice"; next }
      /^[0-9]+=/ {
        n = substr($0, 1, index($0, "=") - 1) + 0
        text = substr($0, index($0, "=") + 1)
        if (n > h) print NR ": number " n " above " h
        if (text == "") print NR ": number " n " without text"
        if (index(text, "[")) print NR ": number " n " holds [, which starts a section"
        if (seen[n]++) print NR ": number " n " given twice"
        next }
      { print NR ": not an entry: " $0 }
      END { if (!lang) print "no lang entry in [common]" }' "$file")
    [ -z "$problems" ] || fail "$(basename "$file"):"$'\n'"$problems"
  done

  local held
  held=$(grep -o '^[0-9]*=.' "$english" | cut -d= -f1 | sed 's/^0*\([0-9]\)/\1/' | sort -u)
  local name number
  while read -r name number; do
    [ "$number" = 0 ] && continue  # the lang entry fills slot 0
    grep -qx "$number" <<<"$held" || fail "english.lang.txt has no text $number ($name)"
  done <<<"$table"

  # Numbers the code asks for.
  local use arg where
  while IFS= read -r use; do
    where=${use%%:*}
    arg=$(sed -n 's/.*Text( *\(common::\)\{0,1\}\([A-Za-z0-9_]*\) *).*/\2/p' <<<"${use#*:*:}")
    if [[ $arg =~ ^[0-9]+$ ]]; then
      number=$((10#$arg))
      grep -q " $number\$" <<<"$table" || fail "$where asks for text $number, which TextIds.h does not name"
      grep -qx "$number" <<<"$held" || [ "$number" = 0 ] || fail "$where asks for text $number, which english.lang.txt lacks"
    elif [[ $arg =~ ^kText ]]; then
      grep -q "^$arg " <<<"$table" || fail "$where asks for $arg, which TextIds.h does not define"
    fi
  done < <(
    for dir in bar common tools; do
      [ -d "$root/$dir" ] && grep -rnoE --include='*.cpp' --include='*.h' 'GetText\( *(common::)?([0-9]+|kText[A-Za-z0-9_]+) *\)' "$root/$dir"
    done
    [ -d "$root/config" ] && grep -rnoE --include='*.cpp' --include='*.h' '(GetText|\bText)\( *(common::)?([0-9]+|kText[A-Za-z0-9_]+) *\)' "$root/config"
  )

  [ "$failures" -eq 0 ] && echo "text numbers: $(wc -l <<<"$table") names, all in the language files and the code's uses"
  return $((failures > 0))
}

# A copy of the tree with one fault of each kind the check exists for must
# fail, each on its own.
self_test() {
  local root=$1 scratch bad=0
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  make_copy() {
    rm -rf "$scratch/tree"
    mkdir -p "$scratch/tree/common" "$scratch/tree/data/lang" "$scratch/tree/bar" "$scratch/tree/config"
    cp "$root/common/TextIds.h" "$scratch/tree/common/"
    cp "$root"/data/lang/*.lang.txt "$scratch/tree/data/lang/"
  }
  expect_failure() {
    if check_tree "$scratch/tree" >/dev/null; then
      echo "FAIL: the check passed a tree with $1"
      bad=1
    else
      echo "caught: $1"
    fi
  }
  make_copy
  check_tree "$scratch/tree" >/dev/null || { echo "FAIL: the untouched copy does not pass"; return 1; }
  make_copy; echo 'auto& t = common::GetLangTable().GetText(10);' >"$scratch/tree/bar/Use.cpp"
  expect_failure "a literal number TextIds.h does not name"
  make_copy; echo 'auto& t = table.GetText(kTextNoSuchThing);' >"$scratch/tree/bar/Use.cpp"
  expect_failure "an undefined kText name"
  make_copy; echo 'SetDlgItemTextW(w, 1, Text(15).c_str());' >"$scratch/tree/config/Page.cpp"
  expect_failure "orlocfg asking for an unnamed number"
  make_copy; sed -i '/^39=/d' "$scratch/tree/data/lang/english.lang.txt"
  expect_failure "english.lang.txt without text 39"
  make_copy; sed -i 's/^; Words several places share$/; Words = shared/' "$scratch/tree/data/lang/german.lang.txt"
  expect_failure "a note holding ="
  make_copy; echo '0187=too high' >>"$scratch/tree/data/lang/german.lang.txt"
  expect_failure "a number above $kHighest"
  make_copy; sed -i 's/^    kTextLanguageName,$//' "$scratch/tree/common/TextIds.h"
  expect_failure "kAllTextIds missing a name"
  return $bad
}

if [ "${1:-}" = --self-test ]; then
  self_test "${2:?source root}"
else
  check_tree "${1:?source root}"
fi
