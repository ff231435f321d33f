# Sourced by the side-by-side scripts: keep_times FILE NAME keeps a hyperfine JSON export for
# bench/write-performance when bench/run-all is given a results folder (QUORVANE_BENCH_OUT).
keep_times() {
    if [ -n "${QUORVANE_BENCH_OUT:-}" ]; then cp "$1" "$QUORVANE_BENCH_OUT/$2.json"; fi
}
