# Front door for newcomers: every target installs what it needs first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test test-sanitize package bench faults format format-check clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run-with-cloud.sh ./build/bin/vantorel $(ARGS)

# The cloud server alone, on loopback, with SQLite in the data folder.
.PHONY: cloud
cloud: build
	./build/bin/vantorel-cloud $(ARGS)

test: build
	@scripts/install-deps.sh --test
	@ctest --preset default -j $(JOBS)

test-sanitize: deps
	@scripts/install-deps.sh --test
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j $(JOBS)

# build/vantorel_<version>_<arch>.deb and vantorel-data_<version>_all.deb: the program and its
# assets; install both with `sudo apt install ./build/vantorel*.deb`.
package: build
	@scripts/install-deps.sh --test
	@cd build && cpack --config CPackConfig.cmake

# The window benchmarks need a display: without one they get a virtual one.
bench: build
	@scripts/install-deps.sh --bench
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/bin/vantorel_bench $(ARGS); \
	else xvfb-run -a -s "-screen 0 800x1400x24" ./build/bin/vantorel_bench $(ARGS); fi

# The fault tool (docs/reliability.md): kills, power cuts, damage, a full disk, two instances, fuzzing.
# Minutes, never in CI. QUICK=1 runs fewer cases, FUZZ_SECONDS=N fuzzes each target N seconds,
# FAULT_JOBS=N runs N apps at once, FAULT_ARGS passes more (tools/faults/faults.py --help).
FAULT_JOBS ?= 4
faults: build
	@scripts/install-deps.sh --faults
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target state_reader_fuzz driver_input_fuzz
	@/usr/bin/python3 tools/faults/faults.py --jobs $(FAULT_JOBS) $(if $(QUICK),--quick) \
		$(if $(FUZZ_SECONDS),--fuzz-seconds $(FUZZ_SECONDS)) $(FAULT_ARGS)

format:
	@scripts/check-format.sh --fix

format-check:
	@scripts/check-format.sh

clean:
	rm -rf build build-sanitize build-fuzz
