# Every target of ours builds with the same strict warnings; warnings are errors unless switched off.
function(snoutwick_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough>)
    # GCC 12 reports -Wrestrict and -Wmaybe-uninitialized inside libstdc++'s own std::string,
    # std::optional and std::regex code once it inlines them at -O2 (known false positives of that
    # compiler), which no change of ours can silence. Debug builds keep -Wmaybe-uninitialized.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>
            $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-Wno-maybe-uninitialized>)
    endif()
    if(SNOUTWICK_WERROR)
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
    endif()
endfunction()
