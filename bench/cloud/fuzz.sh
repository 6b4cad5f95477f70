#!/usr/bin/env bash
# Fuzzes the server's request parsing with libFuzzer (clang), for SECONDS (default 180).
# A benchmark, not a CI step. Usage: bench/cloud/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-180}"
out="${FUZZ_DIR:-/tmp/vantorel-cloud-fuzz}"
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -DRAPIDJSON_HAS_STDSTRING=1 -Iserver \
  bench/cloud/fuzz_request.cpp server/Text.cpp server/JsonScan.cpp server/Http.cpp -o "$out/fuzz_request"
# Seeds: requests of each kind the server answers.
printf 'PUT /v1/db/multiplayer/ann%%40x%%2Corg HTTP/1.1\r\nHost: x\r\nContent-Length: 35\r\n\r\n{"v":1,"publicToggle":true,"a":[]}' >"$out/corpus/room"
printf 'POST /account.php HTTP/1.1\r\nHost: x\r\nContent-Length: 43\r\n\r\nusername=a+b&password=p%%26q&action=login' >"$out/corpus/form"
printf 'POST /v1/accounts/signin HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n{"email":"A@b.c","password":"x"}\r\n0\r\n\r\n' >"$out/corpus/chunked"
printf 'GET /v1/reset?token=abc HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer xyz\r\n\r\n' >"$out/corpus/get"
cd "$out"  # crash files land here, not in the work tree
"$out/fuzz_request" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/corpus"
