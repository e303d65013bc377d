#!/usr/bin/env bash
# Builds the runner and shows what it offers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build/release/cli/zelu-batch --version
build/release/cli/zelu-batch --help
