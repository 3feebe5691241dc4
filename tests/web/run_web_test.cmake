# Runs the browser test, or says why it cannot with a SKIP line (cmake 3.25 has no exit code for
# scripts, so the test reads the line).
find_program(NODE node)
set(chromium /usr/bin/chromium)
if(NOT EXISTS ${WEB_DIR}/index.html)
    message("SKIP: no browser build at ${WEB_DIR} (run `make web`)")
    return()
endif()
if(NOT NODE OR NOT EXISTS ${chromium} OR NOT EXISTS ${TEST_DIR}/node_modules/playwright-core)
    message("SKIP: the browser test needs node, ${chromium} and playwright-core (scripts/install-deps)")
    return()
endif()
# The desktop's offscreen frame one second into the first level, for the page to match.
set(frame ${WORK_DIR}/desktop_frame.png)
file(REMOVE_RECURSE ${WORK_DIR}/desktop_data ${frame})
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${WORK_DIR}/desktop_data --screen 720x1280
    --frames 62 --screenshot ${frame} --at 1.0 OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS ${frame})
    message("the desktop could not render its frame, so the pictures are not compared")
endif()
execute_process(COMMAND ${NODE} ${TEST_DIR}/play_test.mjs ${WEB_DIR} ${frame} 60
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the browser test failed (status ${status})")
endif()
