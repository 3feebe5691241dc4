# The two set-up commands: `make run` and `make test`. Both install what is missing first.
.PHONY: deps build run test bench sprites format clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	build/release/groovegrid

test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $$(nproc)

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/groovegrid_bench

# Draws the interface sprites in content/sprites again with the project's generator.
sprites: deps
	cmake --preset release
	cmake --build --preset release --target groovegrid_sprites
	build/release/tools/sprites/groovegrid_sprites content/sprites

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
