#!/usr/bin/env bash
# scripts/check-latin1 on sample sources: each refused sample names its line, each accepted one passes.
# Usage: check-latin1.sh PATH-OF-check-latin1
set -uo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# expect NAME STATUS EXPECTED-OUTPUT-LINE-OR-EMPTY, source text on stdin
expect() {
    local name=$1 want=$2 line=$3
    mkdir -p "$dir/$name"
    cat >"$dir/$name/sample.cpp"
    local out
    out=$("$check" "$dir/$name" 2>/dev/null)
    local got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL $name: exit $got, expected $want; output: $out"
        failures=$((failures + 1))
    elif [ -n "$line" ] && ! grep -qF "sample.cpp:$line" <<<"$out"; then
        echo "FAIL $name: expected a report at line $line; output: $out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect string-with-korean 1 2 <<'SRC'
bool prepaid(const QString &s)
{ return s == QLatin1String("선결제"); }
SRC
expect string-view-braces 1 1 <<'SRC'
constexpr QLatin1StringView k{"현금"};
SRC
expect named-with-equals 1 1 <<'SRC'
const QLatin1String k = "배달";
SRC
expect adjacent-literals-over-lines 1 1 <<'SRC'
const auto t = QLatin1String("plain "
                             "카드");
SRC
expect char-literal 1 3 <<'SRC'
// A plain comment.
QChar a = QLatin1Char('a');
QChar b = QLatin1Char('é');
SRC
expect l1-suffix 1 2 <<'SRC'
using namespace Qt::Literals::StringLiterals;
auto x = "ok"_L1, y = "원"_L1;
SRC
expect ascii-and-escapes-pass 0 "" <<'SRC'
const QString a = QStringLiteral("선결제");
const auto b = QLatin1String("C_11");
const QChar c = QLatin1Char('\xb7');
const auto d = QLatin1String("quote \" and \\ stay ASCII");
const auto e = u"카드"_s;
SRC
expect korean-beside-ascii-literal-passes 0 "" <<'SRC'
if (x == QLatin1String("1")) label = QStringLiteral("선결제");
SRC

echo "$failures failed"
[ "$failures" -eq 0 ]
