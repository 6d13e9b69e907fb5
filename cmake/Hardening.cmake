# Warnings and the hardening a distribution builds with; sanitizers on request. The build type alone
# decides the optimisation.
add_compile_options(-Wall -Wextra)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro,-z,now -pie)

if(QUADRILLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
else()
  # _FORTIFY_SOURCE checks only optimised code, and the sanitizers replace what it checks. A build
  # of no named type (a distribution's) brings its own.
  set(optimised_build "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${optimised_build}:-U_FORTIFY_SOURCE>" "$<${optimised_build}:-D_FORTIFY_SOURCE=2>")
endif()
