# Runs, in place of a program built for Windows that the build itself runs, the same program
# of the build machine's own build: run_host_tool.sh HOST_PROGRAM WINDOWS_PROGRAM ARGUMENTS...
host=$1
shift 2
if [ ! -x "$host" ]; then
  echo "run_host_tool.sh: $host is missing: build it in the build machine's build first" >&2
  exit 1
fi
exec "$host" "$@"
