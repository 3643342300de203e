#!/usr/bin/env bash
# The cost of a frame as a user sees it, every figure from one run, each beside
# its target: the copy's CPU and allocations per frame and the area its
# repaints cover with each display shown alone (the later displays too: IEC,
# flicker before its start, running and completed, motor, X-Y, cycle and
# master/slave) and with the copy hidden by the shell, frame to value on screen, the
# wave paint, the dispatch through the link against one cold copy of the
# measurement block, the first frame, and four copies in the shell, each
# showing another display (the shell showing one of them, and all four cells
# on screen at once).
#
#   bench/frame_costs.sh [build/bin]
#
# Needs the benchmarks built (bench_endtoend, bench_dispatch, bench_waveplot,
# bench_shellcopies, ZentoView, zento-simulator). Runs on the X server of ZENTO_X11_DISPLAY, else DISPLAY's,
# else on a virtual one (xvfb-run). Takes a few minutes; the machine should be
# otherwise idle for figures that hold.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)

if [ -n "${ZENTO_X11_DISPLAY:-}" ]; then
  export DISPLAY=$ZENTO_X11_DISPLAY
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export ZENTO_BIN_DIR=$bin

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
  local name=$1
  shift
  echo "running $name ..." >&2
  "$bin/$name" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >"$out/$name.txt" 2>&1 \
    || { echo "$name failed:" >&2; tail -n 20 "$out/$name.txt" >&2; }
}
run bench_endtoend
run bench_dispatch --benchmark_filter='BM_DispatchThroughTheLink/cold:1'
run bench_waveplot --benchmark_filter='BM_WaveScreenPaint' --benchmark_repetitions=5
run bench_shellcopies

python3 - "$out" <<'EOF'
import json, os, statistics, sys

out = sys.argv[1]

def load(name):
    path = os.path.join(out, name + '.json')
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return json.load(f).get('benchmarks', [])

rows = []

def row(figure, value, target, passed):
    if isinstance(passed, str):
        rows.append((figure, value, target, passed))
        return
    rows.append((figure, value, target, 'ok' if passed else ('MISSING' if passed is None else 'OVER')))

def spread(values, unit='', digits=2):
    if not values:
        return 'no run'
    values = sorted(values)
    return '%.*f / %.*f / %.*f%s' % (digits, values[0], digits, statistics.median(values), digits, values[-1], unit)

end_to_end = {b['name']: b for b in load('bench_endtoend') if b.get('run_type', 'iteration') == 'iteration'}
displays = ['numeric', 'wave', 'trend', 'bar', 'fft', 'vector', 'iec', 'flicker before start', 'flicker running',
            'flicker completed', 'motor', 'xy', 'cycle', 'master/slave']
# Pages at rest: nothing of them may repaint, their figure must be 0 pixels.
at_rest = ['flicker before start', 'flicker completed', 'cycle']

def run_of(display):
    index = displays.index(display) if display in displays else -1
    for name, bench in end_to_end.items():
        if name.startswith('BM_EndToEnd/display:%d/' % index):
            return bench
    return None

def triple(bench, counter):
    return [bench[counter + suffix] for suffix in ('_min', '_median', '_max')] if bench and counter + '_min' in bench else []

for display in displays:
    bench = run_of(display)
    if bench and bench.get('error_occurred'):
        row('%s shown: CPU ms per frame' % display, 'failed: ' + bench.get('error_message', ''), '<= 3 ms', False)
        continue
    cpu = triple(bench, 'cpu_ms_per_frame')
    row('%s shown: CPU ms per frame (min/median/max)' % display, spread(cpu, ' ms'), '<= 3 ms', max(cpu) <= 3 if cpu else None)
    # The toolkit's own repaint allocates; only the data path (the hidden copy below) must not.
    allocations = triple(bench, 'allocs_per_frame')
    row('%s shown: allocations per frame' % display, spread(allocations, '', 1), 'none (told only)', '' if allocations else 'MISSING')
    repainted = triple(bench, 'repainted_pixels_per_frame')
    if display in at_rest:
        # Beside the frame counter (left out of the figure), nothing of a page at rest repaints.
        row('%s shown: repainted px per frame' % display, spread(repainted, ' px', 0), '0 px',
            max(repainted) == 0 if repainted else None)
    else:
        row('%s shown: repainted px per frame' % display, spread(repainted, ' px', 0), 'none (told only)',
            '' if repainted else 'MISSING')
    if display in at_rest:
        continue
    p99 = bench.get('to_screen_p99_ms') if bench else None
    if display == 'flicker running':
        # Its table changes once a period (ten frames): a frame that changes
        # nothing of it waits for the next period's painting, which is right.
        row('%s shown: frame to value on screen, p99' % display,
            'no run' if p99 is None else '%.1f ms (mean %.1f, worst %.1f)' % (p99, bench['to_screen_mean_ms'], bench['to_screen_max_ms']),
            'none (told only)', '' if p99 is not None else 'MISSING')
        continue
    row('%s shown: frame to value on screen, p99' % display,
        'no run' if p99 is None else '%.1f ms (mean %.1f, worst %.1f)' % (p99, bench['to_screen_mean_ms'], bench['to_screen_max_ms']),
        '<= 50 ms', None if p99 is None else p99 <= 50)

hidden = run_of('hidden')
cpu = triple(hidden, 'cpu_ms_per_frame')
row('hidden copy: CPU ms per frame', spread(cpu, ' ms'), '<= 1.5 ms', max(cpu) <= 1.5 if cpu else None)
allocations = triple(hidden, 'allocs_per_frame')
row('hidden copy: allocations per frame', spread(allocations, '', 1), '0 (one per batch)', max(allocations) <= 2 if allocations else None)

paints = [b['real_time'] for b in load('bench_waveplot') if b.get('run_type') == 'iteration']
row('wave paint (BM_WaveScreenPaint)', spread(paints, ' ms'), '<= 8 ms', max(paints) <= 8 if paints else None)

dispatch = [b for b in load('bench_dispatch') if b.get('run_type') == 'iteration' and 'over_cold_memcpy' in b]
ratios = [b['over_cold_memcpy'] for b in dispatch]
memcpy = [b['cold_memcpy_us'] / 1000 for b in dispatch]
row('dispatch through the link / one cold memcpy', spread(ratios, ' x') + ' (memcpy ' + spread(memcpy, ' ms') + ')',
    '<= 1.5 x', max(ratios) <= 1.5 if ratios else None)
# The same frames timed from the moment the instrument's thread began writing
# them: without that thread's waking after the hand-over, which a real
# instrument's link does not have. Told beside the figure above, not in its place.
from_write = [b['over_cold_memcpy_from_write'] for b in dispatch if 'over_cold_memcpy_from_write' in b]
row('  the same, from the instrument beginning to write', spread(from_write, ' x'), 'none (told only)', '' if from_write else 'MISSING')

first = next((b for name, b in end_to_end.items() if name.startswith('BM_FirstFrame')), None)
values = triple(first, 'first_values_ms')
row('first frame: first end of frame to first values drawn', spread(values, ' ms', 0), '<= 300 ms', max(values) <= 300 if values else None)

for bench in load('bench_shellcopies'):
    if bench.get('run_type', 'iteration') != 'iteration':
        continue
    where = 'all four on screen' if 'all_on_screen:1' in bench['name'] else 'one on screen'
    figure = 'four copies in the shell (%s)' % where
    if bench.get('error_occurred'):
        row(figure, 'failed: ' + bench.get('error_message', ''), '<= 25 %, 0 dropped', False)
        continue
    shares = ', '.join('%s %.1f %%' % (name, bench[name + '_cpu_percent']) for name in ('numeric', 'wave', 'trend', 'vector'))
    dropped = int(bench['frames_dropped_max'])
    row(figure + ': CPU of a core', shares, '<= 25 % each', bench['cpu_percent_max'] <= 25)
    sent = min(int(bench[name + '_frames_sent']) for name in ('numeric', 'wave', 'trend', 'vector'))
    where_dropped = ''.join(', %s %d skipped + %d late at the end' % (name, bench.get(name + '_frames_skipped', 0),
                                                                       bench.get(name + '_frames_late_at_end', 0))
                            for name in ('numeric', 'wave', 'trend', 'vector') if bench[name + '_frames_dropped'] > 0)
    row(figure + ': frames dropped', '%d (most in one copy; each sent %d or more%s)' % (dropped, sent, where_dropped),
        '0', dropped == 0)

width = max(len(r[0]) for r in rows)
value_width = max(len(r[1]) for r in rows)
for figure, value, target, verdict in rows:
    print('%-*s  %-*s  target %-20s %s' % (width, figure, value_width, value, target, verdict))
EOF
