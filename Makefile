# Entry points: `make run` runs the product, `make test` runs every test suite.
# Both install what is missing first (scripts/bootstrap).

BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

.PHONY: run test build bench bootstrap \
        build-client build-server build-shell \
        test-server test-shell test-client test-e2e test-sanitized test-fuzz fuzz clean

run: build
	scripts/run

test: build
	$(MAKE) --no-print-directory test-client
	$(MAKE) --no-print-directory test-server
	$(MAKE) --no-print-directory test-sanitized
	$(MAKE) --no-print-directory test-shell
	$(MAKE) --no-print-directory test-fuzz
	$(MAKE) --no-print-directory test-e2e
	@echo "make test: every suite passed"

# One make run, so the client the shell embeds is built once.
build: bootstrap
	$(MAKE) --no-print-directory build-client build-server build-shell

bench: build
	scripts/bench

bootstrap:
	scripts/bootstrap

build-client:
	cd client && npm run --silent build

build-server:
	cmake -S server -B $(BUILD_DIR)/server $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR)/server -j$(JOBS)

# The desktop program embeds the built client, so it is built after it.
build-shell: build-client
	cmake -S shell -B $(BUILD_DIR)/shell $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR)/shell -j$(JOBS)

test-client:
	cd client && npm run --silent typecheck && npm run --silent lint && npm test && npm run --silent i18n:check

# Server tests on SQLite, then on a PostgreSQL started for the run.
test-server:
	scripts/test-server $(BUILD_DIR)/server

test-shell:
	scripts/test-shell $(BUILD_DIR)/shell

test-e2e:
	cd e2e && npm test

# The server tests again, built with AddressSanitizer + UBSan (clang), on both
# engines. The same tree holds the server's fuzz targets.
test-sanitized:
	scripts/test-sanitized $(BUILD_DIR)/server-asan

# Every fuzz target briefly; `make fuzz` runs them longer (FUZZ_SECONDS each).
TEST_FUZZ_SECONDS ?= 10
FUZZ_SECONDS ?= 300
FUZZ_DIRS = FUZZ_SERVER_BUILD_DIR=$(BUILD_DIR)/server-asan FUZZ_BUILD_DIR=$(BUILD_DIR)/fuzz
test-fuzz:
	$(FUZZ_DIRS) FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) scripts/fuzz

fuzz: bootstrap
	$(FUZZ_DIRS) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

clean:
	rm -rf $(BUILD_DIR) client/dist
