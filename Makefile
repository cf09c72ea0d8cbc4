# The README's two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean install uninstall

all: build

deps:
	@sh scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/zel/zel

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@sh scripts/install-deps dialog whiptail
	@sh bench/run $(BUILD)

# PREFIX (default /usr/local) and DESTDIR as usual.
install: build
	@sh scripts/install install $(BUILD)/zel .

uninstall:
	@sh scripts/install uninstall .

clean:
	rm -rf $(BUILD)
