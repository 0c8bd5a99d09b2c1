package android.view;

// Stand-in: what can be laid out on the screen.
public class View {}
