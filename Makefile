# Front door: `make run` and `make test` install what is missing, build and go.
BUILD_DIR      ?= build
ASAN_BUILD_DIR ?= build-asan
JOBS           ?= $(shell nproc)
ARGS           ?=

.PHONY: deps build run test test-sanitize bench bench-report clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/fps-game $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DFPS_SANITIZE=ON > /dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/fps-bench $(ARGS)

# The README's benchmark tables from one run with repetitions (the drawing ones
# on a private Xvfb display, on one raster thread as a machine without a GPU
# draws); ARGS go to the benchmark program.
REPETITIONS ?= 5
bench-report: build
	LP_NUM_THREADS=0 scripts/with-xvfb.sh python3 scripts/bench_report.py --bench ./$(BUILD_DIR)/fps-bench --readme README.md \
		--repetitions $(REPETITIONS) --save-json $(BUILD_DIR)/bench-report.json -- $(ARGS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR)
