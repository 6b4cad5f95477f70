#!/usr/bin/env bash
# Runs the command given (the app) with a local vantorel-cloud beside it: one already answering
# on loopback is used as it is; otherwise one is started for the app's run and stopped after it.
set -euo pipefail
cd "$(dirname "$0")/.."
url="${VANTOREL_CLOUD_URL:-http://127.0.0.1:8787}"
data="${XDG_DATA_HOME:-$HOME/.local/share}/vantorel"
started=""
if ! curl -sf -o /dev/null "$url/healthz"; then
  mkdir -p "$data"
  ./build/bin/vantorel-cloud --set "listen=${url#http://}" --set "data_dir=$data" >>"$data/cloud.log" 2>&1 &
  started=$!
  for _ in $(seq 100); do
    curl -sf -o /dev/null "$url/healthz" && break
    kill -0 "$started" 2>/dev/null || { echo "vantorel-cloud did not start; see $data/cloud.log" >&2; exit 1; }
    sleep 0.05
  done
  echo "vantorel-cloud on $url (mails for this machine land in $data/outbox)"
fi
stop() { [ -n "$started" ] && kill -TERM "$started" 2>/dev/null && wait "$started" 2>/dev/null; return 0; }
trap stop EXIT
VANTOREL_CLOUD_URL="$url" "$@"
