# The two set-up commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD_RELEASE := build/release
BUILD_TEST := build/asan
PREFIX ?= /usr/local

.PHONY: all run test check build bench fuzz fuzz-long clean install install-files

# Missing Debian packages are installed (as root) or named in one line, and make stops.
ensure-deps = $(eval deps_problem := $(shell out=$$(./tests/ensure-deps $(1)) || echo "$${out:-tests/ensure-deps $(1) failed; see above}"))$(if $(deps_problem),$(error $(deps_problem)))

all: build

build:
	$(call ensure-deps,build)
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVOR_TESTS=OFF -DTALVOR_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target talvor

run: build
	./$(BUILD_RELEASE)/talvor

# Every test, terminal tests included, under AddressSanitizer and UBSan.
# Afterwards the work tree (build/ aside) must be as it was before.
test:
	$(call ensure-deps,test)
	./tests/check-clean-tree before $(BUILD_TEST)/tree-before-tests
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVOR_SANITIZE=ON -DTALVOR_WERROR=$${CI:+ON} >/dev/null
	cmake --build $(BUILD_TEST) -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$${FUZZ_SECONDS:-20}
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	./tests/check-clean-tree after $(BUILD_TEST)/tree-before-tests

# While working: an incremental ASan+UBSan build with warnings as errors, and the
# headless tests only (no fuzzing, no terminal tests).
check:
	$(call ensure-deps,test)
	cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVOR_SANITIZE=ON -DTALVOR_WERROR=ON >/dev/null
	cmake --build build/check -j $(JOBS)
	cd build/check && ctest --output-on-failure -j $(JOBS) -LE e2e

# Each libFuzzer target briefly, from its seed corpus (clang build of its own).
FUZZ_SECONDS ?= 20
fuzz:
	CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVOR_FUZZERS=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	./tests/fuzz/run-all build/fuzz/tests/fuzz $(FUZZ_SECONDS)

# A campaign for the three file readers (screen file, template, table header)
# on FUZZ_WORKERS processes, each for the seconds given in FUZZ_LONG; corpora
# and any crash kept in build/fuzz-long/. The defaults (50 minutes on 8 cores)
# are sized to bring each reader past 10 million inputs.
FUZZ_WORKERS ?= 8
FUZZ_LONG ?= screenfile:900 template:1800 dbfheader:300
fuzz-long:
	CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVOR_FUZZERS=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	./tests/fuzz/run-long build/fuzz/tests/fuzz $(FUZZ_WORKERS) $(FUZZ_LONG)

bench:
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVOR_TESTS=OFF -DTALVOR_BENCH=ON >/dev/null
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

install: build install-files

# The files alone, from an existing binary (tests install into a scratch DESTDIR).
BINARY ?= $(BUILD_RELEASE)/talvor
install-files:
	install -d $(DESTDIR)$(PREFIX)/bin $(DESTDIR)$(PREFIX)/share/man/man1 \
	  $(DESTDIR)$(PREFIX)/share/talvor/templates/examples
	install -m 755 $(BINARY) $(DESTDIR)$(PREFIX)/bin/talvor
	install -m 644 doc/talvor.1 $(DESTDIR)$(PREFIX)/share/man/man1/talvor.1
	find templates -maxdepth 1 -type f -exec install -m 644 {} $(DESTDIR)$(PREFIX)/share/talvor/templates/ \;
	find templates/examples -maxdepth 1 -type f -exec install -m 644 {} $(DESTDIR)$(PREFIX)/share/talvor/templates/examples/ \;

clean:
	rm -rf build
