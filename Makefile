# The README's two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build sanitized run test bench fuzz clean install uninstall deb

all: build

deps:
	@sh scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitized: deps
	@cmake -S . -B $(BUILD)/sanitized -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_SANITIZE=ON -DZEL_WINDOWS=OFF >/dev/null
	@cmake --build $(BUILD)/sanitized -j $(JOBS) --target zeltests

run: build
	@$(BUILD)/zel/zel

test: build sanitized deb
	@cmake -S . -B $(BUILD) -DZEL_SANITIZED_TESTS=ON -DZEL_PACKAGE_TESTS=ON >/dev/null
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@sh scripts/install-deps dialog whiptail fd-find
	@sh bench/run $(BUILD)

# Each fuzz target for FUZZ_SECONDS (default 600) under libFuzzer and the
# sanitizers; the corpus is kept in fuzz/corpus/.
fuzz: deps
	@sh scripts/install-deps clang libclang-rt-14-dev
	@sh fuzz/run $(BUILD)

# The Debian package, build/zel_VERSION_ARCH.deb (also build/zel.deb).
deb: build
	@sh scripts/install-deps dpkg-dev lintian
	@sh scripts/deb $(BUILD)

# PREFIX (default /usr/local) and DESTDIR as usual.
install: build
	@sh scripts/install install $(BUILD)/zel .

uninstall:
	@sh scripts/install uninstall .

clean:
	rm -rf $(BUILD)
