# Front door for newcomers: every target installs what it needs first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test test-sanitize package bench format format-check clean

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

format:
	@scripts/check-format.sh --fix

format-check:
	@scripts/check-format.sh

clean:
	rm -rf build build-sanitize
