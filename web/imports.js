// The functions the page script gives the program when it instantiates it
// (page.js, `face`), named here so that the link knows them.
mergeInto(LibraryManager.library, {
  make() {}, colour() {}, enable() {}, name() {}, pressable() {},
  listClear() {}, listAdd() {}, listSelect() {}, listSelected() {},
  keys() {}, fill() {}, describe() {}, parts() {}, fault() {},
});
