# Core reaches Qt Widgets through a target that only passes it on.
add_library(drawing_kit INTERFACE)
target_link_libraries(drawing_kit INTERFACE Qt6::Widgets)
target_link_libraries(cantrelo_core PUBLIC drawing_kit)
