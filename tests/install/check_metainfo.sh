#!/usr/bin/env bash
# Checks the AppStream metadata a software centre shows:
#   check_metainfo.sh <metainfo.xml> <version> <binary>...
# appstreamcli finds nothing to say about it beyond the pedantic hints (the capitals of the
# reverse-DNS id, which the desktop entry's name fixes), its newest release is the version
# being built, and it provides every binary that is installed.
set -uo pipefail
metainfo=$1 version=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# --strict fails on any issue of the error, warning or info kind.
if ! appstreamcli validate --no-net --strict --explain "$metainfo" >"$scratch/report" 2>&1; then
    fail "appstreamcli validate --no-net --strict rejects $metainfo:
$(cat "$scratch/report")"
fi
grep -E '^[EWI]: ' "$scratch/report" >&2 && fail "appstreamcli reports issues"

# The first <release> is the newest one.
newest=$(grep -oE '<release [^>]*version="[^"]+"' "$metainfo" | head -n1 \
    | sed -E 's/.*version="([^"]+)".*/\1/')
[[ "$newest" == "$version" ]] \
    || fail "the newest release listed is '$newest', the version being built is $version"

for binary in "$@"; do
    grep -q "<binary>$binary</binary>" "$metainfo" || fail "no <binary>$binary</binary> provided"
done

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "metainfo: valid, release $version, provides $*"
