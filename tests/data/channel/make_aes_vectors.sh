#!/usr/bin/env bash
# Regenerates aes_vectors.tsv with the openssl command-line tool: AES-256-CBC, zero IV, PKCS#7 padding.
# Columns: key text, plain text as UTF-8 hex, cipher as base64 (one line). Run from this folder.
set -euo pipefail
out=aes_vectors.tsv
: > "$out"
add() {
    local key=$1 plain=$2
    local khex phex cipher
    khex=$(printf '%s' "$key" | od -An -tx1 | tr -d ' \n')
    phex=$(printf '%s' "$plain" | od -An -tx1 | tr -d ' \n')
    cipher=$(printf '%s' "$plain" | openssl enc -aes-256-cbc -K "$khex" -iv 00000000000000000000000000000000 -base64 -A)
    printf '%s\t%s\t%s\n' "$key" "$phex" "$cipher" >> "$out"
}
k1='KVA20261212035700000000000001301'
k2='ABC19991231235959000000000000999'
add "$k1" ''
add "$k1" 'A'
add "$k1" '0123456789abcde'
add "$k1" '0123456789abcdef'
add "$k1" '0123456789abcdefg'
add "$k1" '한글 주문 메모'
add "$k1" '{"LANGUAGE":"0001","VAL":"a&quot;b&#92;c│","CALLTYPE":"ADM1","REQNUM":"CS01_11_V03"}'
add "$k2" '1{"OUT_CODE":"1","OUT_MSG":"정상 처리되었습니다.","OUT_VAL":"","OUT_ROW1":[]}'
add "$k2" "$(printf 'line1\r\nline2\ttab')"
