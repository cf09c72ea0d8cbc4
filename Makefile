# The README's two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps test-deps build sanitized run test bench fuzz clean install uninstall deb

all: build

# What each command needs is installed in groups (scripts/install-deps):
# the terminal menu alone needs a compiler, CMake and the terminfo library;
# the Windows programs are built when the cross compiler is there.
deps:
	@sh scripts/install-deps menu

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program folder of the terminal menu.
run: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target stage
	@$(BUILD)/zel/zel

# Everything, the Windows programs and their Wine tests included.
test-deps:
	@sh scripts/install-deps menu tests windows

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitized: test-deps
	@cmake -S . -B $(BUILD)/sanitized -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_SANITIZE=ON -DZEL_WINDOWS=OFF >/dev/null
	@cmake --build $(BUILD)/sanitized -j $(JOBS) --target zeltests

test: test-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_WINDOWS=ON -DZEL_WINE_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory sanitized deb
	@cmake -S . -B $(BUILD) -DZEL_SANITIZED_TESTS=ON -DZEL_PACKAGE_TESTS=ON >/dev/null
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@sh scripts/install-deps menu bench
	@$(MAKE) --no-print-directory build
	@sh bench/run $(BUILD)

# Each fuzz target for FUZZ_SECONDS (default 600) under libFuzzer and the
# sanitizers, with the clang the machine has; the corpus is kept in
# fuzz/corpus/.
fuzz:
	@sh scripts/install-deps menu fuzz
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
