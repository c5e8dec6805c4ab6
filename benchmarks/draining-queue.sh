# Sourced by the print benchmarks (not run on its own: not executable).
# start_draining_queue QUEUE WORK_DIR makes the raw print queue QUEUE whose
# device is a listener that accepts every connection and reads it to the end
# (no driver, no printer work in the background) and sets LISTENER to its
# process; stop_draining_queue QUEUE cancels its jobs, removes it and ends
# the listener.
start_draining_queue() {
  local queue=$1 work=$2
  python3 -u -c '
import socket, threading
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0)); s.listen(16); print(s.getsockname()[1])
def drain(c):
    with c:
        while c.recv(1 << 20): pass
while True:
    c, _ = s.accept(); threading.Thread(target=drain, args=(c,), daemon=True).start()
' >"$work/port" &
  LISTENER=$!
  for _ in $(seq 50); do [[ -s $work/port ]] && break; sleep 0.1; done
  lpadmin -p "$queue" -E -v "socket://127.0.0.1:$(cat "$work/port")" -m raw 2>/dev/null
}

stop_draining_queue() {
  cancel -a "$1" 2>/dev/null || true
  lpadmin -x "$1" 2>/dev/null || true
  [[ -n ${LISTENER:-} ]] && kill "$LISTENER" 2>/dev/null || true
}
