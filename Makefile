# The two set-up commands: `make run` and `make test`. Both install what is missing first.
.PHONY: deps build run test check fuzz bench bench-web sprites sounds golden format clean web serve

# Every target installs only its own profile of packages: `make run` needs no browser.
deps:
	@scripts/install-deps

build:
	@scripts/install-deps run
	cmake --preset release
	cmake --build --preset release

run: build
	build/release/groovegrid

test: web
	@scripts/install-deps test
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $$(nproc)

# The quick inner loop: the unit and scenario tiers, without the browser build or the golden images.
check:
	@scripts/install-deps test
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $$(nproc) -L '^(unit|scenario)$$'

# Fuzzes the content loader, the input script and the store's file for FUZZ_SECONDS each, from
# the kept seeds; new finds stay in build/fuzz/corpus. Installs clang first.
FUZZ_SECONDS ?= 60
fuzz:
	scripts/install-deps test clang
	cmake --preset fuzz
	cmake --build --preset fuzz
	for name in content_loader input_script store_file; do \
	    mkdir -p build/fuzz/corpus/$$name && \
	    build/fuzz/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -max_len=200000 \
	        -rss_limit_mb=2048 -timeout=20 build/fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

bench:
	@scripts/install-deps bench
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/groovegrid_bench

# The browser's start to its first frame over VISITS fresh first visits on throttled 3G, from
# build/web or from the build folders in WEB_DIRS, visited in turn so that they can be compared.
VISITS ?= 5
WEB_DIRS ?= build/web
bench-web: web
	node bench/web/start_bench.mjs $(VISITS) $(WEB_DIRS)

# The browser build: build/web/ holds the page, its script, the wasm and the packed content under
# hashed names, each with a gzip and a brotli copy; the packer prints the sizes against the goal.
web:
	@scripts/install-deps web
	NODE_PATH=/usr/share/nodejs cmake --preset web
	NODE_PATH=/usr/share/nodejs cmake --build --preset web

# Serves build/web on 127.0.0.1: `make serve PORT=8080`, or a free port when none is given.
serve: web
	node tests/web/serve.mjs build/web $(PORT)

# Draws the interface sprites again into their one atlas, content/sprites/interface.png, with a
# sprite file for each, and the web app's icons, with the project's generator.
sprites:
	@scripts/install-deps run
	cmake --preset release
	cmake --build --preset release --target groovegrid_sprites
	build/release/tools/sprites/groovegrid_sprites content/sprites
	build/release/tools/sprites/groovegrid_sprites --app-icons src/platform/web/page/icons

# Makes the game's sounds in content/sounds again with the project's generator.
sounds: deps
	cmake --preset release
	cmake --build --preset release --target groovegrid_sounds
	build/release/tools/sounds/groovegrid_sounds content/sounds

# Draws the golden images in tests/gpu/golden again from the tests whose names match GOLDEN
# (every golden test by default); look at the changed pictures before committing them.
GOLDEN ?= Golden
golden:
	@scripts/install-deps test
	cmake --preset asan
	cmake --build --preset asan
	GG_UPDATE_GOLDEN=1 ctest --preset asan -R '$(GOLDEN)' -j 8

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
