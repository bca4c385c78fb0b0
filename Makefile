# The two commands of the README: `make run` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR ?= build/release
TEST_DIR ?= build/test
RUN_ARGS ?=
FUZZ_DIR ?= build/fuzz
PACKAGE_DIR ?= build/package
FUZZ_SECONDS ?= 15
TIDY_DIR ?= build/tidy

.PHONY: run test deps release test-build fuzz-build assets bench clean package web web-serve web-test
WEB_DIR ?= build/web

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DGRUBBIT_BUILD_TESTS=OFF -DGRUBBIT_BUILD_BENCHMARKS=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/platform/desktop/grubbit $(RUN_ARGS)

test-build: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DGRUBBIT_SANITIZE=ON -DGRUBBIT_BUILD_BENCHMARKS=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

# The fuzz targets are a clang build of their own; each runs FUZZ_SECONDS from its corpus.
fuzz-build: deps
	cmake -S tests/fuzz -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DGRUBBIT_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

test: test-build fuzz-build web
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) web-test
	bash tools/check-format.sh
	JOBS=$(JOBS) bash tools/check-tidy.sh $(TIDY_DIR)

# The browser version: a static site in $(WEB_DIR)/site. Its libraries are built from Debian's
# sources once, into a cache outside the clone (scripts/web/build-deps.sh).
web:
	@bash scripts/web/install-deps.sh
	WEB_DIR=$(WEB_DIR) JOBS=$(JOBS) bash scripts/web/build-site.sh

web-serve: web
	node tests/web/serve.mjs $(WEB_DIR)/site 8080

# The site in headless Chromium (tests/web); the runner comes from npm, pinned by its lockfile.
web-test:
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && GRUBBIT_SITE="$(abspath $(WEB_DIR))/site" node --test --test-concurrency=1 site.test.mjs

bench: release
	@for b in $(RELEASE_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The Debian package, from a release build of its own laid out as Debian lays out a game (the
# program in /usr/games, the fonts linked to their font packages), then a check of the package
# itself: its fields and files, lintian, and the program run headless out of a scratch root.
package: deps
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DGRUBBIT_BUILD_TESTS=OFF -DGRUBBIT_BUILD_BENCHMARKS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DGRUBBIT_SYSTEM_FONTS=ON
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	rm -rf $(PACKAGE_DIR)/packages
	cd $(PACKAGE_DIR) && cpack --config CPackConfig.cmake -B "$(abspath $(PACKAGE_DIR))/packages"
	bash tests/package/check-deb.sh $(PACKAGE_DIR)/packages/grubbit_*.deb

assets:
	bash tools/make-assets.sh

clean:
	rm -rf build
