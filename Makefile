# The two commands: `make run` and `make test`. Each installs what it is missing first, and only that:
# a player's machine gets the game's build, the tests' machine the servers they drive.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
BENCH_BUILD := build-bench
DEB_BUILD := build-deb

.PHONY: build run test test-release test-sanitize test-systems measure bench pictures deb clean

# The game alone: no test is configured, so nothing the tests need is asked for.
build:
	@scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target quadrillo

run: build
	./$(BUILD)/quadrillo

test: test-release test-sanitize

# The suite also runs each measuring program once, quickly, and builds the Debian package.
test-release:
	@scripts/install-deps.sh run test measure deb
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize:
	@scripts/install-deps.sh run test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUADRILLO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The release suite inside a fresh system of each other Debian release, built once into a scratch
# folder and kept; REBUILD=1 builds them anew. One system alone: make test-debian13. What runs
# inside is SYSTEM_TARGETS of this Makefile: SYSTEM_TARGETS=test adds the sanitized suite.
SYSTEMS := debian13 debian-testing
SYSTEM_TARGETS ?= test-release
.PHONY: $(addprefix test-,$(SYSTEMS))
test-systems: $(addprefix test-,$(SYSTEMS))

$(addprefix test-,$(SYSTEMS)): test-%:
	@scripts/install-deps.sh systems
	scripts/fresh-system.sh $(if $(REBUILD),--rebuild) $* $(SYSTEM_TARGETS)

# The measuring programs of bench/measure, each with its full runs; one that cannot measure
# here (code 77) says why and the others go on.
measure:
	@scripts/install-deps.sh run test measure
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	for m in $(BUILD)/bench/measure/measure_*; do \
	  [ -x $$m ] || continue; $$m; status=$$?; [ $$status = 0 ] || [ $$status = 77 ] || exit 1; \
	done

# The benchmarks time the build players run, the one `build` and the package make (-O2).
bench:
	@scripts/install-deps.sh run bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRILLO_BENCHMARKS=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_BUILD)/bench/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

pictures:
	@scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target quadrillo-pictures
	./$(BUILD)/tools/pictures/quadrillo-pictures docs/pictures

# The Debian package, built by debhelper, lands in $(DEB_BUILD)/.
deb:
	@scripts/install-deps.sh run deb
	scripts/build-deb.sh $(DEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(DEB_BUILD)
