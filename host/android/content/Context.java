package android.content;

/** The type that the library's start-up native takes. Nothing is ever asked of it. */
public interface Context {}
